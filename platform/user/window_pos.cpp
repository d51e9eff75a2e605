/*
 * Applies a new position, size, z-order or visibility to a window and sends its procedure the
 * messages around the change. The request travels in a WINDOWPOS that the procedure may edit; the
 * edited values give the rectangles, which are stored together with z-order and style before
 * repainting, activation and the closing message. Procedures run in between and may destroy the
 * window, so the main path keeps the handle and looks the window up again after such calls.
 */
#include "user/window_pos.h"

#include "user/activation.h"
#include "user/non_client.h"
#include "user/paint_regions.h"
#include "user/window_tree.h"

#include <algorithm>
#include <optional>

namespace kx::platform {
namespace {

int width_of(const RECT& r) {
    return r.right - r.left;
}
int height_of(const RECT& r) {
    return r.bottom - r.top;
}

void reorder(Window& window, HWND insert_after, UINT flags) {
    if (flags & SWP_NOZORDER)
        return;
    // Both values lead to the top of a band. The style bit changes before link, because link picks
    // the band from WS_EX_TOPMOST. A window that is not top-level keeps its style.
    if (insert_after == HWND_TOPMOST || insert_after == HWND_NOTOPMOST) {
        if (is_top_level(window)) {
            if (insert_after == HWND_TOPMOST)
                window.ex_style |= WS_EX_TOPMOST;
            else
                window.ex_style &= ~DWORD(WS_EX_TOPMOST);
        }
        link(window, ZPlace::top);
    } else if (insert_after == HWND_TOP) {
        link(window, ZPlace::top);
    } else if (insert_after == HWND_BOTTOM) {
        link(window, ZPlace::bottom);
    } else {
        link_after(window, insert_after);
    }
    if (is_top_level(window) && !(flags & SWP_NOOWNERZORDER))
        raise_owned_above(window);
}

// Whether the window's pixels are all to be painted again after the change, or only those it
// gains: a moved client area, or one resized across a CS_HREDRAW or CS_VREDRAW class, repaints.
bool repaints_whole(const Window& window, const RECT& old_client_on_screen, const RECT& old_rect,
                    UINT flags) {
    // The window must already hold its new rectangles here; the old ones come in as arguments.
    RECT now = client_on_screen(window);
    if (now.left != old_client_on_screen.left || now.top != old_client_on_screen.top)
        return true;
    if (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW))
        return true;
    UINT class_style = window.window_class ? window.window_class->info.style : 0;
    // True for any change of width, so going from 100 to 80 counts too.
    bool wider = width_of(window.rect) != width_of(old_rect);
    bool taller = height_of(window.rect) != height_of(old_rect);
    return (wider && (class_style & CS_HREDRAW)) || (taller && (class_style & CS_VREDRAW));
}

void leave_focus_and_activation(Window& window) {
    // The handle is copied first, since activating another window can run procedures that destroy
    // this one; the lookup then gives null and the focus is left alone.
    HWND handle = window.handle;
    if (GetActiveWindow() == handle)
        activate_another_than(window);
    Window* w = find_window(handle);
    if (Window* focus = find_window(GetFocus()); w && focus && is_within(*focus, *w))
        SetFocus(is_top_level(*w) ? HWND() : w->parent);
}

} // namespace

MINMAXINFO min_max_info(Window& window) {
    Window* parent = parent_of(window);
    RECT area = parent ? client_size_rect(*parent) : window.rect;
    int frame = frame_thickness(frame_kind(window.style, window.ex_style));
    MINMAXINFO info{};
    // With an area of 640x480 and a frame of 4 the defaults are 648x488 at (-4, -4), which puts
    // the frame just outside the area.
    info.ptMaxSize = POINT{width_of(area) + 2 * frame, height_of(area) + 2 * frame};
    info.ptMaxPosition = POINT{-frame, -frame};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = info.ptMaxSize;
    SendMessage(window.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

RECT clamp_to_tracking(const MINMAXINFO& limits, RECT rect) {
    // std::clamp needs a lower bound no greater than the upper one, so the minimum wins: with
    // limits 100 and 80, a width of 90 becomes 100.
    int w = std::clamp(width_of(rect), limits.ptMinTrackSize.x,
                       std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    int h = std::clamp(height_of(rect), limits.ptMinTrackSize.y,
                       std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return rect;
}

RECT calculate_client(Window& window, const RECT& rect) {
    RECT client = rect;
    // With FALSE the message carries a plain RECT, rewritten in place. If the procedure leaves it
    // alone, the client area is as large as the window.
    SendMessage(window.handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    return client;
}

bool set_window_pos(Window& window, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
    if (is_desktop(window) || window.destroying)
        return false;
    HWND handle = window.handle;
    bool was_visible = window.style & WS_VISIBLE;
    if (was_visible)
        flags &= ~UINT(SWP_SHOWWINDOW);
    else
        flags &= ~UINT(SWP_HIDEWINDOW);
    // These flags are set before the procedure sees the request, so a procedure that wants another
    // size or place must clear the flag as well as edit the numbers.
    if (width_of(window.rect) == cx && height_of(window.rect) == cy)
        flags |= SWP_NOSIZE;
    if (window.rect.left == x && window.rect.top == y)
        flags |= SWP_NOMOVE;
    // Remembered before SWP_NOACTIVATE is forced on for children, so that WM_CHILDACTIVATE can
    // still be sent at the end.
    bool child_activation = is_child_window(window) && !(flags & SWP_NOACTIVATE);
    if (is_child_window(window))
        flags |= SWP_NOACTIVATE;

    WINDOWPOS pos{handle, insert_after, x, y, cx, cy, flags};
    SendMessage(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    Window* w = find_window(handle);
    if (!w)
        return false;
    flags = pos.flags;

    RECT rect = w->rect;
    // Moving {10, 10, 110, 60} to (30, 20) gives {30, 20, 130, 70}; a cx of 50 then sets right to
    // 80. Negative sizes become 0.
    if (!(flags & SWP_NOMOVE))
        rect = rect_offset(rect, pos.x - rect.left, pos.y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        rect.right = rect.left + std::max(0, pos.cx);
        rect.bottom = rect.top + std::max(0, pos.cy);
    }
    // A pure move shifts the client area with the window; a new size or frame asks the procedure
    // again.
    RECT client = rect_offset(w->client, rect.left - w->rect.left, rect.top - w->rect.top);
    if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
        client = calculate_client(*w, rect);
        if (!(w = find_window(handle)))
            return false;
    }

    bool involves_screen = is_shown(*w) || (flags & SWP_SHOWWINDOW);
    std::optional<ExposureCheck> exposure;
    // Has to exist before the rectangles, the z-order and WS_VISIBLE change, and repaint_changes
    // has to come after them.
    if (involves_screen && !(flags & SWP_NOREDRAW))
        exposure.emplace();
    RECT old_rect = w->rect;
    RECT old_client = client_on_screen(*w);
    w->rect = rect;
    w->client = client;
    reorder(*w, pos.hwndInsertAfter, flags);
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~DWORD(WS_VISIBLE);
    if (exposure) {
        std::vector<HWND> whole;
        if (w->style & WS_VISIBLE) {
            if (repaints_whole(*w, old_client, old_rect, flags))
                whole.push_back(handle);
            else if (!(flags & SWP_NOSIZE))
                w->frame_pending = true;
        }
        exposure->repaint_changes(whole);
    } else {
        refresh_window_dcs();
    }

    if (!(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE))
        activate(w, WA_ACTIVE);
    if (!(w = find_window(handle)))
        return false;
    // The closing message reports what was applied, not what was asked: a cx of -5 arrives as 0.
    pos.flags = flags;
    pos.x = rect.left;
    pos.y = rect.top;
    pos.cx = width_of(rect);
    pos.cy = height_of(rect);
    SendMessage(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (child_activation && find_window(handle))
        SendMessage(handle, WM_CHILDACTIVATE, 0, 0); // MDI children activate this way
    // A hidden window gives up the focus and the activation.
    if ((flags & SWP_HIDEWINDOW) && (w = find_window(handle)))
        leave_focus_and_activation(*w);
    return true;
}

bool place_window(Window& window, const RECT& rect, UINT extra_flags) {
    // The null handle is not read as a place in the z-order, because SWP_NOZORDER is set.
    return set_window_pos(window, HWND(), rect.left, rect.top, width_of(rect), height_of(rect),
                          SWP_NOZORDER | SWP_NOACTIVATE | extra_flags);
}

} // namespace kx::platform
