/*
 * Draws a line, box, circle or ellipse from nothing but the base's position and size. Each
 * constructor passes its type to the base and sets its tools, and KxShapeGraphic's Draw and UnDraw
 * both reach the device through PutShape. No class here has data of its own, so loading and saving
 * are left to the base.
 */
#include <kx/extra/graphics/kxrectshapes.h>

#include <kx/core/gfx/kxdispdev.h>

KxLineGraphic::KxLineGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen)
    : KxShapeGraphic(KX_TYPE_LINEGRAPHIC, id, position, size) {
    SetPen(pen);
}

KxLineGraphic::KxLineGraphic() : KxShapeGraphic(KX_TYPE_LINEGRAPHIC) {}

void KxLineGraphic::PutShape(KxDisplayDevice& device) {
    device.MoveTo(GetPos());
    // The end point is position plus size: position (10, 20) with size (30, 5) ends at (40, 25).
    // The sums are narrowed to short, so they must stay within its range.
    device.LineTo(KxPosition(static_cast<short>(coX + coW), static_cast<short>(coY + coH)));
}

KxBoxGraphic::KxBoxGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPen* pen,
                           KxBrush* brush)
    : KxShapeGraphic(KX_TYPE_BOXGRAPHIC, id, position, size) {
    SetTools(pen, brush);
}

KxBoxGraphic::KxBoxGraphic() : KxShapeGraphic(KX_TYPE_BOXGRAPHIC) {}

void KxBoxGraphic::PutShape(KxDisplayDevice& device) {
    device.PutRect(GetRect(), KX_RECT_DRAW);
}

KxCircleGraphic::KxCircleGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                 KxPen* pen, KxBrush* brush)
    : KxShapeGraphic(KX_TYPE_CIRCLEGRAPHIC, id, position, size) {
    SetTools(pen, brush);
}

KxCircleGraphic::KxCircleGraphic() : KxShapeGraphic(KX_TYPE_CIRCLEGRAPHIC) {}

void KxCircleGraphic::PutShape(KxDisplayDevice& device) {
    // The rectangle goes to the device as it is; fitting the circle into it is left to PutCircle.
    device.PutCircle(GetRect(), KX_STYLE_BOTH);
}

KxEllipseGraphic::KxEllipseGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                   KxPen* pen, KxBrush* brush)
    : KxShapeGraphic(KX_TYPE_ELLIPSEGRAPHIC, id, position, size) {
    SetTools(pen, brush);
}

KxEllipseGraphic::KxEllipseGraphic() : KxShapeGraphic(KX_TYPE_ELLIPSEGRAPHIC) {}

void KxEllipseGraphic::PutShape(KxDisplayDevice& device) {
    device.PutEllipse(GetRect(), KX_STYLE_BOTH);
}
