/*
 * Computes on rectangles whose top may lie on either side of bottom. Height, Dims, Origin and
 * IsInRect settle the vertical order themselves but take left and right as stored. Union and
 * Intersection pass through Combine, which gives the Windows functions sorted copies and narrows
 * their result to 16 bits.
 */
#include <kx/core/object/kxrectangle.h>

#include "object/kxvalue_arith.h"
#include <kx/core/object/kxfile.h>
#include <kx/core/object/kxrect.h>

#include <win/rect.h>

#include <algorithm>

const KxRectangle KX_ZERO_RECTANGLE;

namespace {

// Negating a short yields an int, so it is narrowed a second time: 10 and 30 give -20, then 20.
short AbsDiff16(short a, short b) {
    short difference = KxWrap16(a - b);
    return difference < 0 ? KxWrap16(-difference) : difference;
}

using RectCombiner = BOOL (*)(LPRECT, LPCRECT, LPCRECT);

// The operands' orientation is not carried over: the result comes from sorted copies, so its top
// is the smaller edge even when both operands had top above bottom in value.
KxRectangle Combine(const KxRectangle& a, const KxRectangle& b, RectCombiner combine) {
    KxRect first(a);
    KxRect second(b);
    RECT result;
    if (!combine(&result, &first, &second))
        return {};
    return {KxWrap16(result.left), KxWrap16(result.top), KxWrap16(result.right), KxWrap16(result.bottom)};
}

} // namespace

KxRectangle::KxRectangle(const KxPosition& origin, const KxSize& size, int topDown)
    : KxRectangle(origin.GetX(), origin.GetY(), KxWrap16(origin.GetX() + size.GetWidth()), origin.GetY()) {
    // Top and bottom both equal the origin's Y at this point, and one of them is moved. Origin Y
    // 20 and height 40 give top 20, bottom 60 when topDown is nonzero, else top 60, bottom 20.
    short far_edge = KxWrap16(origin.GetY() + size.GetHeight());
    if (topDown)
        coBottom = far_edge;
    else
        coTop = far_edge;
}

KxRectangle::KxRectangle(KxPosition first, KxPosition second, int topDown)
    : KxRectangle(first.GetX(), topDown ? first.GetY() : second.GetY(), second.GetX(),
                  topDown ? second.GetY() : first.GetY()) {}

// The default extent is a mark, not a coordinate, so it is tested before subtracting. The width
// keeps its sign, unlike the height: left 30 and right 10 give -20.
short KxRectangle::Width() const {
    return coRight == KX_DEFAULT_EXTENT ? KX_DEFAULT_EXTENT : KxWrap16(coRight - coLeft);
}

short KxRectangle::Height() const {
    return coBottom == KX_DEFAULT_EXTENT ? KX_DEFAULT_EXTENT : AbsDiff16(coBottom, coTop);
}

KxPosition KxRectangle::Origin() const {
    return {coLeft, std::min(coTop, coBottom)};
}

// Makes no test for the default extent, so it can differ from Width and Height when right or
// bottom holds that mark.
KxSize KxRectangle::Dims() const {
    return {KxWrap16(coRight - coLeft), AbsDiff16(coTop, coBottom)};
}

KxRectangle KxRectangle::Union(const KxRectangle& other) const {
    return Combine(*this, other, UnionRect);
}

KxRectangle KxRectangle::Intersection(const KxRectangle& other) const {
    return Combine(*this, other, IntersectRect);
}

void KxRectangle::Offset(const KxPosition& by) {
    coLeft = KxWrap16(coLeft + by.GetX());
    coRight = KxWrap16(coRight + by.GetX());
    coTop = KxWrap16(coTop + by.GetY());
    coBottom = KxWrap16(coBottom + by.GetY());
}

bool KxRectangle::IsInRect(const KxPosition& position) const {
    const short x = position.GetX();
    const short y = position.GetY();
    // With left 0 and right 10, x = 9 is inside and x = 10 is not. When left exceeds right, no
    // point is inside.
    return coLeft <= x && x < coRight && std::min(coTop, coBottom) <= y && y < std::max(coTop, coBottom);
}

// The edges must be read in the order Save writes them. They go straight into the members, so a
// failure part way leaves the earlier ones replaced.
int KxRectangle::Load(KxFile* file) {
    return KxObject::Load(file) && file->LoadCoord(coLeft) && file->LoadCoord(coTop) &&
           file->LoadCoord(coRight) && file->LoadCoord(coBottom);
}

int KxRectangle::Save(KxFile* file) {
    return KxObject::Save(file) && file->SaveCoord(coLeft) && file->SaveCoord(coTop) &&
           file->SaveCoord(coRight) && file->SaveCoord(coBottom);
}

void KxRectangle::Display(const char* prefix) {
    // Shows the plain differences instead of calling Width and Height, so a default extent is
    // subtracted like any other edge.
    DispObjectMsg("%sLeft=%d, Top=%d, Right=%d, Bottom=%d, Width=%d, Height=%d", prefix ? prefix : "", coLeft,
                  coTop, coRight, coBottom, KxWrap16(coRight - coLeft), AbsDiff16(coBottom, coTop));
}
