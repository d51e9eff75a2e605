// Rectangle regions and painting them.
#include "entry_points.h"
#include "gdi/gdi_state.h"
#include "gdi/target.h"

using namespace kx::platform;

namespace {

// The result may be null, and the calls below test it before use.
Region* region_of(HRGN handle) {
    return find_object_as<Region>(handle);
}

// Paints a region given in logical units, rectangle by rectangle.
BOOL paint_region(HDC hdc, HRGN handle, std::optional<Paint> paint, BYTE rop) {
    // A missing target or region is a failure, but missing paint is a success that draws nothing.
    auto t = Target::of(hdc);
    Region* region = region_of(handle);
    if (!t || !region)
        return FALSE;
    if (!paint)
        return TRUE;
    // Each rectangle is mapped to the surface on its own, so the region itself stays in logical
    // units and can be used again with another DC.
    for (const RECT& r : region->rects())
        t->painter().rect(t->to_surface(r), *paint, rop);
    return TRUE;
}

} // namespace

// Corners may come in any order. Equal edges make an empty region, which still gets an object and
// a handle, so it can serve as the destination of CombineRgn.
HRGN kx::api::CreateRectRgn(int left, int top, int right, int bottom) {
    return HRGN(add_object(GdiObject{Region(rect_normalised({left, top, right, bottom}))}).value());
}

HRGN kx::api::CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : HRGN();
}

// Replaces the contents in place, so the handle stays the same.
void kx::api::SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    if (Region* region = region_of(handle))
        *region = Region(rect_normalised({left, top, right, bottom}));
}

int kx::api::CombineRgn(HRGN dest, HRGN source1, HRGN source2, int mode) {
    Region* d = region_of(dest);
    Region* a = region_of(source1);
    // RGN_COPY ignores the second source; pointing b at the first lets the null test below pass
    // whatever handle was given.
    Region* b = mode == RGN_COPY ? a : region_of(source2);
    // The range test relies on the RGN_ modes being consecutive from RGN_AND to RGN_COPY. Nothing
    // is written to the destination when it fails.
    if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    *d = Region::combine(*a, *b, mode);
    // The destination may also be a source, because the combined region is complete before it is
    // assigned.
    return d->complexity();
}

int kx::api::OffsetRgn(HRGN handle, int dx, int dy) {
    Region* region = region_of(handle);
    if (!region)
        return ERROR;
    region->offset(dx, dy);
    return region->complexity();
}

// An empty region succeeds with a zero rectangle and NULLREGION; ERROR means a bad handle or a
// null pointer.
int kx::api::GetRgnBox(HRGN handle, RECT* rect) {
    Region* region = region_of(handle);
    if (!region || !rect)
        return ERROR;
    *rect = region->box();
    return region->complexity();
}

BOOL kx::api::EqualRgn(HRGN a, HRGN b) {
    Region* x = region_of(a);
    Region* y = region_of(b);
    return x && y && *x == *y;
}

BOOL kx::api::PtInRegion(HRGN handle, int x, int y) {
    Region* region = region_of(handle);
    return region && region->contains(x, y);
}

// The rectangle is normalised first, as an inverted one would count as empty and never intersect.
BOOL kx::api::RectInRegion(HRGN handle, const RECT* rect) {
    Region* region = region_of(handle);
    return region && rect && region->intersects(rect_normalised(*rect));
}

// Index 0xF0 copies the given brush, whereas PaintRgn uses the DC's own brush and its raster
// operation.
BOOL kx::api::FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
    auto t = Target::of(hdc);
    return t ? paint_region(hdc, region, t->paint(brush), 0xF0) : FALSE;
}

BOOL kx::api::PaintRgn(HDC hdc, HRGN region) {
    auto t = Target::of(hdc);
    return t ? paint_region(hdc, region, t->brush_paint(), t->pen_rop()) : FALSE;
}

// Index 0x55 is the inverse of the destination and reads no pattern. The solid paint is there only
// because paint_region draws nothing without one.
BOOL kx::api::InvertRgn(HDC hdc, HRGN region) {
    return paint_region(hdc, region, Paint::solid(0), 0x55);
}

// Intersecting the region with copies moved both ways shrinks it from both sides. For a 10 x 10
// region with width 2 and height 1, the copies at -2 and +2 leave x from 2 to 8 and those at -1
// and +1 leave y from 1 to 9; the frame is the ring around that.
BOOL kx::api::FrameRgn(HDC hdc, HRGN handle, HBRUSH brush, int width, int height) {
    Region* region = region_of(handle);
    if (!region)
        return FALSE;
    // The frame is the region less the region shrunk by the frame's width and height.
    Region inner = *region;
    for (int dx : {-width, width}) {
        Region moved = *region;
        moved.offset(dx, 0);
        inner = Region::combine(inner, moved, RGN_AND);
    }
    for (int dy : {-height, height}) {
        Region moved = *region;
        moved.offset(0, dy);
        inner = Region::combine(inner, moved, RGN_AND);
    }
    HRGN frame = CreateRectRgn(0, 0, 0, 0);
    *region_of(frame) = Region::combine(*region, inner, RGN_DIFF);
    // The outcome is kept so that the temporary region is deleted whether or not painting worked.
    BOOL painted = ::FillRgn(hdc, frame, brush);
    ::DeleteObject(frame);
    return painted;
}
