/*
 * Draws polylines and polygons from points kept relative to the graphic's position. Both shapes
 * pass their GDI function to PutPoints, which shifts the points into a temporary array and makes
 * the call between DrawSetup and DrawReset. Drawing and erasing use the same points and differ
 * only in the tools set up.
 */
#include <kx/extra/graphics/kxpointshapes.h>

#include <kx/core/gfx/kxdispdev.h>
#include <kx/core/gfx/kxpolyline.h>

#include "graphics/kxparts.h"

#include <memory>
#include <new>

KxPointsGraphic::KxPointsGraphic(unsigned short type, unsigned short id, const KxPosition& position,
                                 const KxSize& size, KxPolyline* polyline)
    : KxDrawGraphic(type, id, position, size), opPolyline(polyline) {}

KxPolyline* KxPointsGraphic::SetPolyline(KxPolyline* polyline) {
    KxPolyline* previous = opPolyline;
    opPolyline = polyline;
    return previous;
}

int KxPointsGraphic::PutPoints(KxDisplayDevice* device, int draw, PointsCall call) {
    // The early returns all come before DrawSetup, so none of them leaves the device with replaced
    // tools.
    if (!opPolyline || opPolyline->GetPointCount() < 2)
        return 0;
    const unsigned short count = opPolyline->GetPointCount();
    // The nothrow form gives null when memory runs out, which the test below turns into a result
    // of 0.
    std::unique_ptr<POINT[]> points(new (std::nothrow) POINT[count]);
    if (!points)
        return 0;
    const KxPoint* relative = opPolyline->GetPoints();
    // At position (100, 50) the point (-10, 5) becomes (90, 55); the casts keep each sum within 16
    // bits.
    for (unsigned short i = 0; i < count; ++i)
        points[i] = POINT{static_cast<short>(relative[i].x + coX), static_cast<short>(relative[i].y + coY)};
    DrawSetup(device, draw);
    // The result is held back until DrawReset has run, so the device gets its tools back even when
    // the call fails.
    const int result = call(device->GetDC(), points.get(), count);
    DrawReset();
    return result;
}

int KxPointsGraphic::Save(KxFile* file) {
    return KxDrawGraphic::Save(file) && SavePart(opPolyline, file);
}

int KxPointsGraphic::Load(KxFile* file) {
    return KxDrawGraphic::Load(file) && LoadPart(opPolyline, file);
}

KxPolylineGraphic::KxPolylineGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                     KxPolyline* polyline, KxPen* pen)
    : KxPointsGraphic(KX_TYPE_POLYLINEGRAPHIC, id, position, size, polyline) {
    // No brush is taken, since GDI draws a polyline with the pen alone.
    SetPen(pen);
}

KxPolylineGraphic::KxPolylineGraphic() : KxPointsGraphic(KX_TYPE_POLYLINEGRAPHIC) {}

int KxPolylineGraphic::Draw(KxDisplayDevice* device) {
    return PutPoints(device, 1, &Polyline);
}
int KxPolylineGraphic::UnDraw(KxDisplayDevice* device) {
    return PutPoints(device, 0, &Polyline);
}

KxPolygonGraphic::KxPolygonGraphic(unsigned short id, const KxPosition& position, const KxSize& size,
                                   KxPolyline* polyline, KxPen* pen, KxBrush* brush)
    : KxPointsGraphic(KX_TYPE_POLYGONGRAPHIC, id, position, size, polyline) {
    SetTools(pen, brush);
}

KxPolygonGraphic::KxPolygonGraphic() : KxPointsGraphic(KX_TYPE_POLYGONGRAPHIC) {}

int KxPolygonGraphic::Draw(KxDisplayDevice* device) {
    // GDI joins the last point to the first and fills the inside with the current brush, which is
    // the clear one unless the fill flag is set.
    return PutPoints(device, 1, &Polygon);
}
int KxPolygonGraphic::UnDraw(KxDisplayDevice* device) {
    return PutPoints(device, 0, &Polygon);
}
