/*
 * Dresses a device with a graphic's pen, brush and background mode, undresses it again, and stores
 * those tools with the graphic. DrawSetup notes what it replaces in one save area shared by all
 * graphics, and DrawReset puts it back from there. One drawing must therefore be reset before the
 * next is set up.
 */
#include <kx/extra/graphics/kxdrawgraphic.h>

#include <kx/core/gfx/kxappres.h>
#include <kx/core/gfx/kxbrush.h>
#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxpen.h>
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxformat.h>

#include <utility>

namespace {

enum : unsigned char { FRAME_BIT = 0x01, FILL_BIT = 0x02, OPAQUE_BIT = 0x04 };

// What one drawing in progress replaced on its device. Set-up and reset come in pairs and never nest.
struct SaveArea {
    // Null while no drawing is in progress; DrawReset then does nothing.
    KxDisplayDevice* device = nullptr;
    KxPen* pen = nullptr;
    KxBrush* brush = nullptr;
    // Kept apart from the pointer, so that whatever SetPen returned is put back, even a null.
    bool penReplaced = false;
    bool brushReplaced = false;
    unsigned short backMode = 0;
};

SaveArea saved;

} // namespace

KxDrawGraphic::KxDrawGraphic(unsigned short type, unsigned short id, const KxPosition& position,
                             const KxSize& size)
    : KxGraphicObject(type, id, position, size), blFrame(-1), blFill(0), blOpaque(0) {}

KxDrawGraphic::KxDrawGraphic(unsigned short type)
    : KxGraphicObject(type), blFrame(-1), blFill(0), blOpaque(0) {}

void KxDrawGraphic::SetMode(int frame, int fill, int opaque) {
    SetFrame(frame);
    SetFill(fill);
    SetOpaque(opaque);
}

KxPen* KxDrawGraphic::SetPen(KxPen* pen) {
    return std::exchange(opPen, pen);
}

KxBrush* KxDrawGraphic::SetBrush(KxBrush* brush) {
    return std::exchange(opBrush, brush);
}

int KxDrawGraphic::DrawSetup(KxDisplayDevice* device, int draw) {
    const KxAppRes& shared = KxLibraryResources();
    saved = SaveArea{.device = device};
    // Drawing with the flag set and no tool of its own, the device keeps its tool.
    if (!(blFrame && draw && !opPen)) {
        // Without the frame flag the clear pen serves both drawing and erasing; with it, erasing
        // takes the white pen whatever pen the graphic has.
        KxPen* pen = !blFrame ? shared.opClearPen : draw ? opPen : shared.opWhitePen;
        saved.pen = device->SetPen(pen);
        saved.penReplaced = true;
    }
    if (!(blFill && draw && !opBrush)) {
        KxBrush* brush = !blFill ? shared.opClearBrush : draw ? opBrush : device->GetBackground();
        saved.brush = device->SetBrush(brush);
        saved.brushReplaced = true;
    }
    // Erasing is opaque whatever blOpaque says, so that the gaps of a broken line are painted over
    // too.
    saved.backMode = device->SetBackMode(!draw || blOpaque ? OPAQUE : TRANSPARENT);
    device->SelectDC();
    // The tools are already replaced when this gives 0, so DrawReset is due in that case as well.
    return device->GetDC() ? 1 : 0;
}

void KxDrawGraphic::DrawReset() {
    KxDisplayDevice* device = saved.device;
    if (!device)
        return;
    if (saved.penReplaced)
        device->SetPen(saved.pen);
    if (saved.brushReplaced)
        device->SetBrush(saved.brush);
    device->SetBackMode(saved.backMode);
    device->ReleaseDC();
    saved = SaveArea{};
}

int KxDrawGraphic::Save(KxFile* file) {
    const auto flags = static_cast<unsigned char>((blFrame ? FRAME_BIT : 0) | (blFill ? FILL_BIT : 0) |
                                                  (blOpaque ? OPAQUE_BIT : 0));
    return KxGraphicObject::Save(file) && file->SaveByte(flags) && file->SavePtr(opPen) &&
           file->SavePtr(opBrush) && (!opPen || opPen->Save(file)) && (!opBrush || opBrush->Save(file));
}

int KxDrawGraphic::Load(KxFile* file) {
    unsigned char flags = 0;
    std::uint32_t hasPen = 0;
    std::uint32_t hasBrush = 0;
    // Both markers precede both tool records, so they are read together. A zero marker leaves the
    // graphic the tool it had.
    if (!KxGraphicObject::Load(file) || !file->LoadByte(flags) || !file->LoadPtr(hasPen) ||
        !file->LoadPtr(hasBrush))
        return 0;
    if (hasPen) {
        // The graphic holds the new pen before its record is read, so that after a failed load
        // DestroyParts can still find it.
        opPen = new KxPen(KX_SOLID_LINE, 1, KxColor(), file->GetModule());
        if (!opPen->Load(file))
            return 0;
    }
    if (hasBrush) {
        opBrush = new KxBrush(file->GetModule());
        if (!opBrush->Load(file))
            return 0;
    }
    // The setters look at bit 0 alone, so each masked flag is first turned into 1 or 0: FILL_BIT
    // is 2 and would otherwise count as off.
    SetMode(flags & FRAME_BIT ? 1 : 0, flags & FILL_BIT ? 1 : 0, flags & OPAQUE_BIT ? 1 : 0);
    return 1;
}

void KxDrawGraphic::Display(const char* prefix) {
    char text[256];
    KxFrmtStrN(text, sizeof text, "%sblFrame=%d, blFill=%d, blOpaque=%d, ", prefix ? prefix : "", GetFrame(),
               GetFill(), GetOpaque());
    KxGraphicObject::Display(text);
}
