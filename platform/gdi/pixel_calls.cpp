// Single pixels and flood fills.
#include "entry_points.h"
#include "gdi/pixel_mask.h"
#include "gdi/target.h"

#include <vector>

using namespace kx::platform;

namespace {

// Returned both when the handle gives no target and when the pixel is not visible through the
// clip, so callers cannot tell the two apart.
constexpr COLORREF invalid_colour = 0xFFFFFFFF;

} // namespace

// The colour goes through the surface's pixel format and back, so the result is what the surface
// can hold and may differ from the colour asked for.
COLORREF kx::api::SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    auto t = Target::of(hdc);
    if (!t)
        return invalid_colour;
    POINT p = t->to_surface(x, y);
    if (!t->painter().visible(p.x, p.y))
        return invalid_colour;
    Pixel value = t->pixel(colour);
    // Index 0xF0 yields the pattern alone: the pixel replaces what was there, whatever raster
    // operation the DC has selected.
    t->painter().pixel(p.x, p.y, value, 0xF0);
    return colour_from_pixel(t->format(), value);
}

COLORREF kx::api::GetPixel(HDC hdc, int x, int y) {
    auto t = Target::of(hdc);
    if (!t)
        return invalid_colour;
    POINT p = t->to_surface(x, y);
    if (!t->painter().visible(p.x, p.y))
        return invalid_colour;
    return colour_from_pixel(t->format(), t->painter().surface().at(p.x, p.y));
}

// The connected area is first collected in a mask and painted only afterwards. Painting during the
// search would change the very pixels that fillable compares with the reference colour.
BOOL kx::api::ExtFloodFill(HDC hdc, int x, int y, COLORREF colour, UINT type) {
    auto t = Target::of(hdc);
    if (!t)
        return FALSE;
    Painter& painter = t->painter();
    const Surface& surface = painter.surface();
    POINT start = t->to_surface(x, y);
    Pixel reference = t->pixel(colour);
    // Border fill: every pixel up to the border colour; surface fill: every pixel of the colour.
    auto fillable = [&](int px, int py) {
        // This test comes first so that the surface is read only at visible points; it also makes
        // the clip a wall that the fill cannot cross.
        if (!painter.visible(px, py))
            return false;
        bool same = surface.at(px, py) == reference;
        return type == FLOODFILLSURFACE ? same : !same;
    };
    if (!fillable(start.x, start.y))
        return FALSE;
    PixelMask area(surface.bounds());
    std::vector<POINT> pending{start};
    area.set(start.x, start.y, true);
    while (!pending.empty()) {
        POINT p = pending.back();
        pending.pop_back();
        for (POINT n : {POINT{p.x - 1, p.y}, POINT{p.x + 1, p.y}, POINT{p.x, p.y - 1}, POINT{p.x, p.y + 1}}) {
            if (!area.at(n.x, n.y) && fillable(n.x, n.y)) {
                // A pixel is marked when it is pushed, not when it is popped, so it enters the
                // stack at most once even if several neighbours reach it.
                area.set(n.x, n.y, true);
                pending.push_back(n);
            }
        }
    }
    // With no brush paint nothing is drawn, yet the call still succeeds.
    if (auto paint = t->brush_paint())
        area.paint(painter, *paint, 0xF0);
    return TRUE;
}

BOOL kx::api::FloodFill(HDC hdc, int x, int y, COLORREF border) {
    return ::ExtFloodFill(hdc, x, y, border, FLOODFILLBORDER);
}
