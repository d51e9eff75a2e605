// A rectangle in either vertical orientation: top may lie above or below bottom.
#pragma once

#include <kx/core/export.h>
#include <kx/core/object/kxobject.h>
#include <kx/core/object/kxposition.h>
#include <kx/core/object/kxsize.h>

// As right or bottom: the default extent (the value of CW_USEDEFAULT).
constexpr short KX_DEFAULT_EXTENT = -32768;

class KXCORE_API KxRectangle : public KxObject {
public:
    KxRectangle() : KxRectangle(0, 0, 0, 0) {}
    KxRectangle(short left, short top, short right, short bottom)
        : KxObject(KX_TYPE_RECTANGLE), coLeft(left), coTop(top), coRight(right), coBottom(bottom) {}
    // Spans `size` from `origin`, downward when topDown is nonzero, else upward.
    KxRectangle(const KxPosition& origin, const KxSize& size, int topDown);
    // From `first` (left, and top when topDown is nonzero, else bottom) to `second`.
    KxRectangle(KxPosition first, KxPosition second, int topDown);

    short GetLeft() const { return coLeft; }
    short GetTop() const { return coTop; }
    short GetRight() const { return coRight; }
    short GetBottom() const { return coBottom; }
    void SetLeft(short left) { coLeft = left; }
    void SetTop(short top) { coTop = top; }
    void SetRight(short right) { coRight = right; }
    void SetBottom(short bottom) { coBottom = bottom; }

    // KX_DEFAULT_EXTENT when right (for Width) or bottom (for Height) is the default extent.
    short Width() const;
    short Height() const;
    KxPosition UpperLeft() const { return {coLeft, coTop}; }
    KxPosition LowerLeft() const { return {coLeft, coBottom}; }
    KxPosition UpperRight() const { return {coRight, coTop}; }
    KxPosition LowerRight() const { return {coRight, coBottom}; }
    // (left, the smaller of top and bottom)
    KxPosition Origin() const;
    KxSize Dims() const;

    bool operator==(const KxRectangle& other) const {
        return coLeft == other.coLeft && coTop == other.coTop && coRight == other.coRight &&
               coBottom == other.coBottom;
    }
    // Both combine the normalised operands; an empty result is the all-zero rectangle.
    KxRectangle Union(const KxRectangle& other) const;
    KxRectangle Intersection(const KxRectangle& other) const;
    void Offset(const KxPosition& by);
    // Half-open in both directions, whatever the orientation.
    bool IsInRect(const KxPosition& position) const;
    bool IsEmpty() const { return coLeft == coRight || coTop == coBottom; }

    int Load(KxFile* file) override;
    int Save(KxFile* file) override;
    void Display(const char* prefix) override;

private:
    short coLeft;
    short coTop;
    short coRight;
    short coBottom;
};

extern KXCORE_API const KxRectangle KX_ZERO_RECTANGLE;
