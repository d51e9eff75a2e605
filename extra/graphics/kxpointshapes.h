// The shapes of a list of points relative to the graphic's position: an open polyline and a closed,
// filled polygon. They draw straight through the device's DC, in its own coordinates: no Y-up
// adjustment, and the DC's polygon fill mode.
#pragma once

#include <kx/extra/export.h>

#include <kx/extra/graphics/kxdrawgraphic.h>

#include <windows.h>

class KxPolyline;

class KXEXTRA_API KxPointsGraphic : public KxDrawGraphic {
public:
    KxPolyline* GetPolyline() const { return opPolyline; }
    // The polyline stays the caller's; the previous one is handed back.
    KxPolyline* SetPolyline(KxPolyline* polyline);

    // After the draw graphic's record, the polyline's own record. Loading creates the polyline (the
    // application's); a graphic without polyline stores an empty one.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;

protected:
    using PointsCall = BOOL (*)(HDC, const POINT*, int);

    KxPointsGraphic(unsigned short type, unsigned short id, const KxPosition& position, const KxSize& size,
                    KxPolyline* polyline);
    explicit KxPointsGraphic(unsigned short type) : KxDrawGraphic(type) {}

    // Draws (draw nonzero) or erases the points moved by the position, through `call`; its result, or 0
    // at once for fewer than two points.
    int PutPoints(KxDisplayDevice* device, int draw, PointsCall call);

    KxPolyline* opPolyline = nullptr;
};

class KXEXTRA_API KxPolylineGraphic : public KxPointsGraphic {
public:
    KxPolylineGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPolyline* polyline,
                      KxPen* pen);
    KxPolylineGraphic();

    int Draw(KxDisplayDevice* device) override;
    int UnDraw(KxDisplayDevice* device) override;
};

class KXEXTRA_API KxPolygonGraphic : public KxPointsGraphic {
public:
    KxPolygonGraphic(unsigned short id, const KxPosition& position, const KxSize& size, KxPolyline* polyline,
                     KxPen* pen, KxBrush* brush);
    KxPolygonGraphic();

    int Draw(KxDisplayDevice* device) override;
    int UnDraw(KxDisplayDevice* device) override;
};
