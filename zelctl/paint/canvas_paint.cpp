/*
 * Turns a canvas's style bits into a fill and at most one decoration. The bits are tested in a
 * fixed order, so when several are set the first match wins: sunken, raised, then black frame, and
 * a horizontal line before a vertical one.
 */
#include "paint/canvas_paint.h"

#include "paint/borders.h"

namespace zel {
namespace {

// The line or border of a sunken or raised canvas.
void draw_relief(HDC hdc, const RECT& rect, DWORD style, Relief relief) {
    if (style & CANVAS_HORIZONTAL_LINE)
        draw_etched_line(hdc, rect, Direction::horizontal, relief);
    else if (style & CANVAS_VERTICAL_LINE)
        draw_etched_line(hdc, rect, Direction::vertical, relief);
    else
        draw_3d_border(hdc, rect, 1, relief);
}

} // namespace

bool canvas_is_line(DWORD style) {
    return style & (CANVAS_HORIZONTAL_LINE | CANVAS_VERTICAL_LINE);
}

// The fill comes first, or it would cover the frame. A style of 0x000A is a horizontal groove
// without fill; 0x0008 alone draws nothing.
void paint_canvas(HDC hdc, const RECT& rect, DWORD style, HBRUSH brush) {
    if (!canvas_is_line(style))
        FillRect(hdc, &rect, brush);
    if (style & CANVAS_SUNKEN)
        draw_relief(hdc, rect, style, Relief::sunken);
    else if (style & CANVAS_RAISED)
        draw_relief(hdc, rect, style, Relief::raised);
    else if (style & CANVAS_BLACK_FRAME)
        FrameRect(hdc, &rect, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
}

} // namespace zel
