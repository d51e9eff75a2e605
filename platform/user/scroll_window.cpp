// ScrollWindow: moves the pixels of a client area, repaints what no pixels moved into, and moves
// the children along when the whole area scrolls. ScrollDC: moves the pixels of a DC and tells what
// no pixels moved into.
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

void put_region(HRGN target, const Region& region) {
    SetRectRgn(target, 0, 0, 0, 0);
    for (const RECT& r : region.rects()) {
        HRGN part = CreateRectRgnIndirect(&r);
        CombineRgn(target, target, part, RGN_OR);
        DeleteObject(part);
    }
}

} // namespace

void ScrollWindow(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip) {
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
            BitBlt(hdc, box.left, box.top, box.right - box.left, box.bottom - box.top, hdc, box.left - dx,
                   box.top - dy, SRCCOPY);
            DeleteDC(hdc);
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

// In the DC's logical units: the pixels of `scroll` (the whole DC when null) that the DC can show
// move by (dx, dy) within `clip`; what of the scrolled and clipped area no pixels moved into is the
// update region.
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect) {
    RECT shown;
    if (GetClipBox(hdc, &shown) == ERROR)
        return FALSE;
    RECT area = scroll ? rect_normalised(*scroll) : shown;
    RECT limit = clip ? rect_intersection(rect_normalised(*clip), shown) : shown;
    RECT target = rect_intersection(area, limit);
    RECT moved = rect_intersection(rect_offset(rect_intersection(area, shown), dx, dy), target);
    if (!rect_empty(moved))
        BitBlt(hdc, moved.left, moved.top, moved.right - moved.left, moved.bottom - moved.top, hdc,
               moved.left - dx, moved.top - dy, SRCCOPY);
    Region uncovered = Region::combine(Region(target), Region(moved), RGN_DIFF);
    if (update)
        put_region(update, uncovered);
    if (updateRect)
        *updateRect = uncovered.box();
    return TRUE;
}
