/*
 * Finds the window at a screen point and the part of it that is hit. One recursive search over the
 * window tree, trying a window's children before the window itself, serves both hit_test, which
 * sends WM_NCHITTEST, and window_under, which goes by geometry. default_hit_code names the part
 * within a single window from its layout.
 */
#include "user/hit_test.h"

#include "user/non_client.h"
#include "user/window_tree.h"

#include <win/rect.h>

#include <optional>

namespace kx::platform {
namespace {

bool contains(const RECT& r, POINT p) {
    return PtInRect(&r, p);
}

// Children show only inside the client area, and a minimized window has none to show.
bool may_look_inside(const Window& w, POINT p) {
    return !(w.style & WS_MINIMIZE) && contains(client_on_screen(w), p);
}

std::optional<Hit> search(const std::vector<HWND>& windows, POINT p, bool ask) {
    // A window procedure that is asked may change the list or destroy windows, so the walk uses a
    // copy and looks each handle up again.
    std::vector<HWND> snapshot = windows;
    for (HWND h : snapshot) {
        Window* w = find_window(h);
        if (!w || !(w->style & WS_VISIBLE) || !contains(window_on_screen(*w), p))
            continue;
        bool disabled = w->style & WS_DISABLED;
        // The point goes on to the siblings beneath and, if none takes it, to the parent.
        if (disabled && is_child_window(*w))
            continue;
        // The search ends here without a message, so nothing behind a disabled top-level window is
        // hit.
        if (disabled)
            return Hit{h, HTERROR};
        if (may_look_inside(*w, p))
            if (auto inner = search(w->children, p, ask))
                return inner;
        if (!ask)
            return Hit{h, HTCLIENT};
        auto code = static_cast<int>(
            static_cast<SHORT>(SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(WORD(p.x), WORD(p.y)))));
        if (code != HTTRANSPARENT && find_window(h))
            return Hit{h, code};
    }
    return std::nullopt;
}

// Expects a point in the frame, relative to the window's corner; the last line takes whatever is
// not left, right or top for the bottom.
int frame_code(const NonClientLayout& l, POINT p) {
    if (l.frame != FrameKind::thick)
        return HTBORDER;
    // Corners reach along the edges beyond the frame's thickness. With a thickness of 4 and a size
    // of 18, corner is 22: on a wide window (10, 2) gives HTTOPLEFT and (30, 2) gives HTTOP.
    int corner = GetSystemMetrics(SM_CXSIZE) + l.thickness;
    bool left = p.x < l.thickness, right = p.x >= l.window.right - l.thickness;
    bool top = p.y < l.thickness, bottom = p.y >= l.window.bottom - l.thickness;
    bool near_left = p.x < corner, near_right = p.x >= l.window.right - corner;
    bool near_top = p.y < corner, near_bottom = p.y >= l.window.bottom - corner;
    if ((top && near_left) || (left && near_top))
        return HTTOPLEFT;
    if ((top && near_right) || (right && near_top))
        return HTTOPRIGHT;
    if ((bottom && near_left) || (left && near_bottom))
        return HTBOTTOMLEFT;
    if ((bottom && near_right) || (right && near_bottom))
        return HTBOTTOMRIGHT;
    if (left)
        return HTLEFT;
    if (right)
        return HTRIGHT;
    return top ? HTTOP : HTBOTTOM;
}

} // namespace

Hit hit_test(POINT screen_point) {
    return search(window_manager().desktop().children, screen_point, true).value_or(Hit{});
}

HWND window_under(POINT screen_point) {
    auto hit = search(window_manager().desktop().children, screen_point, false);
    // A disabled top-level window counts as no window here, though it still hides those behind it.
    return hit && hit->code != HTERROR ? hit->window : HWND();
}

int default_hit_code(const Window& window, POINT screen_point) {
    RECT on_screen = window_on_screen(window);
    if (!contains(on_screen, screen_point))
        return HTNOWHERE;
    if (window.style & WS_MINIMIZE)
        return HTCAPTION;
    // The layout's rectangles start at the window's top left corner, so the point is moved to
    // match.
    POINT p{screen_point.x - on_screen.left, screen_point.y - on_screen.top};
    NonClientLayout l = layout_of(window);
    if (contains(l.client, p))
        return HTCLIENT;
    RECT inner{l.thickness, l.thickness, l.window.right - l.thickness, l.window.bottom - l.thickness};
    if (!contains(inner, p))
        return frame_code(l, p);
    // The first rectangle that holds the point wins, so the boxes are tried before the caption.
    if (contains(l.system_box, p))
        return HTSYSMENU;
    if (contains(l.minimize_box, p))
        return HTREDUCE;
    if (contains(l.maximize_box, p))
        return HTZOOM;
    if (contains(l.caption, p))
        return HTCAPTION;
    if (contains(l.menu_bar, p))
        return HTMENU;
    if (contains(l.vertical_bar, p))
        return HTVSCROLL;
    if (contains(l.horizontal_bar, p))
        return HTHSCROLL;
    if (contains(l.size_box, p))
        return HTGROWBOX;
    return HTNOWHERE;
}

} // namespace kx::platform
