/*
 * Draws borders and lines as thin filled rectangles in two colours, light and dark, whose order
 * makes a shape look raised or sunken. The colours are looked up in the defaults table at each
 * step.
 */
#include "paint/borders.h"

#include <kx/zelctl/cpexports.h>

namespace zel {
namespace {

COLORREF edge(bool light) {
    return CPGETDEFAULT(light ? CPDEF_LIGHT_EDGE : CPDEF_DARK_EDGE);
}

// Fills the rectangles with one solid brush, made for the step and deleted after it.
void fill_with(HDC hdc, COLORREF colour, std::initializer_list<RECT> rects) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (const RECT& r : rects)
        FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

} // namespace

// Each pass draws one ring further in, light edges first when raised. For a 100 by 50 rectangle at
// 0,0 the first ring's left edge stops above row 49 and the bottom edge covers that row from
// column 0, so the two colours meet along the corner's diagonal.
void draw_3d_border(HDC hdc, const RECT& r, int width, Relief relief) {
    const bool raised = relief == Relief::raised;
    for (int i = 0; i < width; ++i) {
        fill_with(hdc, edge(raised),
                  {RECT{r.left + i, r.top, r.left + i + 1, r.bottom - i - 1},
                   RECT{r.left, r.top + i, r.right - i, r.top + i + 1}});
        fill_with(hdc, edge(!raised),
                  {RECT{r.right - i - 1, r.top + i + 1, r.right - i, r.bottom},
                   RECT{r.left + i, r.bottom - i - 1, r.right, r.bottom - i}});
    }
}

void draw_etched_line(HDC hdc, const RECT& r, Direction direction, Relief relief) {
    const bool first_light = relief == Relief::raised;
    if (direction == Direction::vertical) {
        const int x = (r.left + r.right) / 2 - 1;
        fill_with(hdc, edge(first_light), {RECT{x, r.top, x + 1, r.bottom}});
        fill_with(hdc, edge(!first_light), {RECT{x + 1, r.top, x + 2, r.bottom}});
    } else {
        // The two rows lie on either side of the middle: top 0 and bottom 20 give rows 9 and 10.
        const int y = (r.top + r.bottom) / 2 - 1;
        fill_with(hdc, edge(first_light), {RECT{r.left, y, r.right, y + 1}});
        fill_with(hdc, edge(!first_light), {RECT{r.left, y + 1, r.right, y + 2}});
    }
}

} // namespace zel
