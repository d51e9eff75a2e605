// The shapes cut from the ellipse in their rectangle by two radial points: an arc, a chord and a pie.
// The points are absolute device coordinates: moving the graphic moves its rectangle, not them.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxshape.h>

class KXEXTRA_API KxRadialGraphic : public KxDrawGraphic {
public:
    KxRadialGraphic(unsigned short type, unsigned short id, const KxPosition& position, const KxSize& size,
                    const KxPosition& start, const KxPosition& end);
    explicit KxRadialGraphic(unsigned short type);

    KxPosition GetStart() const { return KxPosition(coStartX, coStartY); }
    KxPosition GetEnd() const { return KxPosition(coEndX, coEndY); }

    // After the draw graphic's record: start and end point, four 16-bit words.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

protected:
    short coStartX = 0;
    short coStartY = 0;
    short coEndX = 0;
    short coEndY = 0;
};

class KXEXTRA_API KxArcGraphic : public KxShapeGraphic<KxArcGraphic, KxRadialGraphic> {
public:
    KxArcGraphic(unsigned short id, const KxPosition& position, const KxSize& size, const KxPosition& start,
                 const KxPosition& end, KxPen* pen);
    KxArcGraphic();

private:
    friend class KxShapeGraphic<KxArcGraphic, KxRadialGraphic>;
    // An arc has no inside to fill.
    void PutShape(KxDisplayDevice& device);
};

class KXEXTRA_API KxChordGraphic : public KxShapeGraphic<KxChordGraphic, KxRadialGraphic> {
public:
    KxChordGraphic(unsigned short id, const KxPosition& position, const KxSize& size, const KxPosition& start,
                   const KxPosition& end, KxPen* pen, KxBrush* brush);
    KxChordGraphic();

private:
    friend class KxShapeGraphic<KxChordGraphic, KxRadialGraphic>;
    void PutShape(KxDisplayDevice& device);
};

class KXEXTRA_API KxPieGraphic : public KxShapeGraphic<KxPieGraphic, KxRadialGraphic> {
public:
    KxPieGraphic(unsigned short id, const KxPosition& position, const KxSize& size, const KxPosition& start,
                 const KxPosition& end, KxPen* pen, KxBrush* brush);
    KxPieGraphic();

private:
    friend class KxShapeGraphic<KxPieGraphic, KxRadialGraphic>;
    void PutShape(KxDisplayDevice& device);
};
