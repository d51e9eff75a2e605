// ScrollWindow: moves the pixels of a client area, repaints what no pixels moved into, and moves
// the children along when the whole area scrolls.
#include "entry_points.h"
#include "gdi/window_dc.h"
#include "user/caret.h"
#include "user/paint_regions.h"
#include "user/visible_region.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

using namespace kx::platform;

namespace {

Region on_client(Region r, POINT origin) {
    r.offset(-origin.x, -origin.y);
    return r;
}

} // namespace

void kx::api::ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
    Window* w = find_window(window);
    if (!w || is_desktop(*w) || (dx == 0 && dy == 0))
        return;
    RECT client = client_size_rect(*w);
    RECT area = scroll ? rect_intersection(rect_normalised(*scroll), client) : client;
    RECT limit = clip ? rect_intersection(rect_normalised(*clip), client) : client;
    Region target = Region(area).intersected(limit);

    if (is_shown(*w)) {
        hide_caret_while_painting(window);
        POINT origin = client_origin(*w);
        Region visible = on_client(visible_region(*w, WindowArea::client, clips_children(*w)), origin);
        Region moved = Region::combine(visible, Region(area), RGN_AND);
        moved.offset(dx, dy);
        moved = Region::combine(Region::combine(moved, target, RGN_AND), visible, RGN_AND);
        if (!moved.empty()) {
            Region on_screen = moved;
            on_screen.offset(origin.x, origin.y);
            HDC hdc = create_window_dc(origin, on_screen);
            RECT box = moved.box();
            ::BitBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, hdc, box.left - dx,
                     box.top - dy, SRCCOPY);
            ::DeleteDC(hdc);
        }
        // The invalid part moves with the pixels; what nothing moved into is painted anew.
        Region shifted = Region::combine(w->update, Region(area), RGN_AND);
        shifted.offset(dx, dy);
        w->update = Region::combine(Region::combine(w->update, target, RGN_DIFF),
                                    Region::combine(shifted, target, RGN_AND), RGN_OR);
        invalidate_client(*w, Region::combine(target, moved, RGN_DIFF), true);
        show_caret_after_painting(window, POINT{dx, dy});
    }
    if (scroll)
        return;
    std::vector<HWND> children = w->children;
    for (HWND h : children)
        if (Window* child = find_window(h))
            set_window_pos(*child, HWND(), child->rect.left + dx, child->rect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
