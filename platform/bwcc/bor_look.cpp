/*
 * Builds the look from filled rectangles in system colours. bor_edges works inwards one ring at a
 * time, shrinking the area with bor_inset and filling four strips through bor_fill.
 */
#include "bwcc/bor_look.h"

#include "user/system_colours.h"

namespace kx::platform {

void bor_fill(HDC hdc, const RECT& area, int colour) {
    FillRect(hdc, &area, system_brush(colour));
}

RECT bor_inset(const RECT& area, int by) {
    return RECT{area.left + by, area.top + by, area.right - by, area.bottom - by};
}

void bor_edges(HDC hdc, const RECT& area, bool raised, int width) {
    int upper = raised ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
    int lower = raised ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    RECT r = area;
    for (int i = 0; i < width; ++i, r = bor_inset(r, 1)) {
        // The upper strips stop a pixel short, so the top right and bottom left corners belong to
        // the lower colour.
        bor_fill(hdc, {r.left, r.top, r.right - 1, r.top + 1}, upper);
        bor_fill(hdc, {r.left, r.top, r.left + 1, r.bottom - 1}, upper);
        bor_fill(hdc, {r.left, r.bottom - 1, r.right, r.bottom}, lower);
        bor_fill(hdc, {r.right - 1, r.top, r.right, r.bottom}, lower);
    }
}

} // namespace kx::platform
