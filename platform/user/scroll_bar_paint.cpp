/*
 * Draws a bar from the rectangles that ScrollBarParts::of lays out, the same layout that mouse
 * tracking tests against, so what is seen and what is hit agree.
 */
#include "user/scroll_bar_paint.h"

#include "user/frame_painter.h"
#include "user/scroll_bar_parts.h"

#include <win/rect.h>

namespace kx::platform {

void paint_scroll_bar(HDC hdc, const RECT& r, const ScrollBarState& state, bool vertical, HBRUSH shaft,
                      bool enabled) {
    if (rect_empty(r))
        return;
    FramePainter p(hdc);
    p.outline(r, COLOR_WINDOWFRAME);
    // The dragged position replaces the real one in a copy, for the layout only; the stored
    // position stays as it was.
    ScrollBarState shown = state;
    if (state.tracked)
        shown.pos = *state.tracked;
    ScrollBarParts parts = ScrollBarParts::of(r, shown, vertical);
    FillRect(hdc, &parts.shaft, shaft);
    for (bool first : {true, false}) {
        const RECT& box = first ? parts.first_arrow : parts.last_arrow;
        int colour = enabled && state.arrow_enabled(first) ? COLOR_BTNTEXT : COLOR_BTNSHADOW;
        p.raised(box);
        if (vertical) {
            p.triangle(centre(box.left, box.right) - 1, centre(box.top, box.bottom) - 2, 4, !first, colour);
            // The dividing line lies on the side facing the shaft: the last row of the first box,
            // the first row of the last box.
            p.horizontal(box.left, box.right, first ? box.bottom - 1 : box.top, COLOR_WINDOWFRAME);
        } else {
            p.side_triangle(centre(box.top, box.bottom) - 1, centre(box.left, box.right) - 2, 4, !first,
                            colour);
            p.vertical(first ? box.right - 1 : box.left, box.top, box.bottom, COLOR_WINDOWFRAME);
        }
    }
    // With both arrows disabled the shaft stays bare, though the layout still has a thumb.
    bool any_arrow = state.arrow_enabled(true) || state.arrow_enabled(false);
    if (parts.thumb && enabled && any_arrow)
        p.raised(*parts.thumb);
}

} // namespace kx::platform
