// A polyline: a list of points, for the device's polyline and polygon and the graphic shapes.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxposition.h>

#include <cstdint>
#include <memory>

struct KXCORE_API KxPoint {
    std::int16_t x;
    std::int16_t y;
};

class KXCORE_API KxPolyline : public virtual KxObject {
public:
    KxPolyline();
    // Copies count points, given as X, Y pairs.
    KxPolyline(const short* points, unsigned short count);
    KxPolyline(const KxPolyline& other);
    // Copies the points; the object header stays.
    KxPolyline& operator=(const KxPolyline& other);

    unsigned short GetPointCount() const { return wCount; }
    const KxPoint* GetPoints() const { return lpPoints.get(); }
    // (0, 0) out of range.
    KxPosition GetPoint(unsigned short index) const;
    // Grows the list to index + 1 points, zero-filled, when needed.
    void SetPoint(unsigned short index, const KxPosition& position);
    // Replace all points; 1 when count is 0 or the points were stored.
    int SetPoints(const short* points, unsigned short count);
    int SetPoints(int count, ...);

    // Equal counts and identical points.
    bool operator==(const KxPolyline& other) const;
    void Offset(const KxPosition& by);

    // The count, then each point as X, Y.
    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    // Room for count points: kept when the count stays, else new and zero-filled. 0 when it cannot be had.
    int Resize(unsigned short count);

    unsigned short wCount = 0;
    std::unique_ptr<KxPoint[]> lpPoints;
};
