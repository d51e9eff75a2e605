// The shapes given by their rectangle alone: a line from its top-left to its bottom-right corner, a
// box, the circle in the square centred in the rectangle, and the ellipse in the rectangle. They are
// outlined only until their fill flag is set.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxshape.h>

class KXEXTRA_API KxLineGraphic : public KxShapeGraphic<KxLineGraphic> {
public:
    KxLineGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen);
    KxLineGraphic();

private:
    friend class KxShapeGraphic<KxLineGraphic>;
    // Leaves the device's text cursor at the end point.
    void PutShape(KxDisplayDevice& device);
};

class KXEXTRA_API KxBoxGraphic : public KxShapeGraphic<KxBoxGraphic> {
public:
    KxBoxGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen,
                 KxBrush* brush);
    KxBoxGraphic();

private:
    friend class KxShapeGraphic<KxBoxGraphic>;
    void PutShape(KxDisplayDevice& device);
};

class KXEXTRA_API KxCircleGraphic : public KxShapeGraphic<KxCircleGraphic> {
public:
    KxCircleGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen,
                    KxBrush* brush);
    KxCircleGraphic();

private:
    friend class KxShapeGraphic<KxCircleGraphic>;
    void PutShape(KxDisplayDevice& device);
};

class KXEXTRA_API KxEllipseGraphic : public KxShapeGraphic<KxEllipseGraphic> {
public:
    KxEllipseGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen,
                     KxBrush* brush);
    KxEllipseGraphic();

private:
    friend class KxShapeGraphic<KxEllipseGraphic>;
    void PutShape(KxDisplayDevice& device);
};
