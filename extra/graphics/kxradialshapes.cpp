/*
 * Keeps the two radial points beside the base's rectangle and hands both to the device.
 * KxRadialGraphic adds the points to the base's Load, Save and Display; the arc, chord and pie
 * supply a type, their tools and one device call. KxShapeGraphic's Render makes that call between
 * DrawSetup and DrawReset, so no PutShape here sets up tools itself.
 */
#include <kx/extra/graphics/kxradialshapes.h>

#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>

KxRadialGraphic::KxRadialGraphic(unsigned short type, unsigned short id, const KxPosition& position,
                                 const KxSize& size, const KxPosition& start, const KxPosition& end)
    : KxDrawGraphic(type, id, position, size), coStartX(start.GetX()), coStartY(start.GetY()),
      coEndX(end.GetX()), coEndY(end.GetY()) {}

KxRadialGraphic::KxRadialGraphic(unsigned short type) : KxDrawGraphic(type) {}

int KxRadialGraphic::Save(KxFile* file) {
    // The casts keep the bit pattern, so a coordinate of -1 is written as 65535 and Load's cast
    // back to short gives -1 again. The first write that fails skips the rest.
    return KxDrawGraphic::Save(file) && file->SaveWord(static_cast<unsigned short>(coStartX)) &&
           file->SaveWord(static_cast<unsigned short>(coStartY)) &&
           file->SaveWord(static_cast<unsigned short>(coEndX)) &&
           file->SaveWord(static_cast<unsigned short>(coEndY));
}

int KxRadialGraphic::Load(KxFile* file) {
    if (!KxDrawGraphic::Load(file))
        return 0;
    // The order must match Save. A failed read keeps what was already loaded: if the third word
    // fails, the start point is new and the end point old.
    for (short* coordinate : {&coStartX, &coStartY, &coEndX, &coEndY}) {
        unsigned short word = 0;
        if (!file->LoadWord(word))
            return 0;
        *coordinate = static_cast<short>(word);
    }
    return 1;
}

void KxRadialGraphic::Display(const char* prefix) {
    char text[256];
    // The own fields follow the caller's prefix, and the whole text becomes the base's prefix, so
    // one call to the base shows both.
    KxFrmtStrN(text, sizeof text, "%scoStartX=%d, coStartY=%d, coEndX=%d, coEndY=%d, ", prefix ? prefix : "",
               coStartX, coStartY, coEndX, coEndY);
    KxDrawGraphic::Display(text);
}

KxArcGraphic::KxArcGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                           const KxPosition& start, const KxPosition& end, KxPen* pen)
    : KxShapeGraphic(KX_TYPE_ARCGRAPHIC, id, position, size, start, end) {
    SetPen(pen);
}

KxArcGraphic::KxArcGraphic() : KxShapeGraphic(KX_TYPE_ARCGRAPHIC) {}

void KxArcGraphic::PutShape(KxDisplayDevice& device) {
    device.PutArc(GetRect(), GetStart(), GetEnd());
}

KxChordGraphic::KxChordGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                               const KxPosition& start, const KxPosition& end, KxPen* pen, KxBrush* brush)
    : KxShapeGraphic(KX_TYPE_CHORDGRAPHIC, id, position, size, start, end) {
    SetTools(pen, brush);
}

KxChordGraphic::KxChordGraphic() : KxShapeGraphic(KX_TYPE_CHORDGRAPHIC) {}

void KxChordGraphic::PutShape(KxDisplayDevice& device) {
    device.PutChord(GetRect(), GetStart(), GetEnd(), KX_STYLE_BOTH);
}

KxPieGraphic::KxPieGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                           const KxPosition& start, const KxPosition& end, KxPen* pen, KxBrush* brush)
    : KxShapeGraphic(KX_TYPE_PIEGRAPHIC, id, position, size, start, end) {
    SetTools(pen, brush);
}

KxPieGraphic::KxPieGraphic() : KxShapeGraphic(KX_TYPE_PIEGRAPHIC) {}

void KxPieGraphic::PutShape(KxDisplayDevice& device) {
    device.PutPie(GetRect(), GetStart(), GetEnd(), KX_STYLE_BOTH);
}
