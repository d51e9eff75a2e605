// ShowWindow with every show command, minimising, maximising and restoring, enabling.
#include "entry_points.h"
#include "user/activation.h"
#include "user/input_state.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

#include <algorithm>

using namespace kx::platform;

namespace {

bool is_minimised(const Window& w) {
    return w.style & WS_MINIMIZE;
}
bool is_maximised(const Window& w) {
    return w.style & WS_MAXIMIZE;
}

// The next free place in the row of icons along the bottom of the parent's client area.
POINT icon_slot(Window& window) {
    // Needs a window with a parent; ShowWindow turns the desktop away before it gets here.
    Window& parent = *parent_of(window);
    RECT area = client_size_rect(parent);
    int spacing_x = GetSystemMetrics(SM_CXICONSPACING);
    int spacing_y = GetSystemMetrics(SM_CYICONSPACING);
    int icon_x = GetSystemMetrics(SM_CXICON);
    int icon_y = GetSystemMetrics(SM_CYICON);
    // At least one column, or a parent narrower than the spacing would make the slot arithmetic
    // divide by zero.
    int columns = std::max(1, area.right / spacing_x);
    for (int slot = 0;; ++slot) {
        // Slots run left to right, then upwards row by row. With spacing 75, icons of 32 and 4
        // columns, slot 5 is column 1 of the second row: x = 75 + 21 = 96, y = bottom - 150 + 21.
        POINT p{(slot % columns) * spacing_x + (spacing_x - icon_x) / 2,
                area.bottom - (slot / columns + 1) * spacing_y + (spacing_y - icon_y) / 2};
        bool taken = false;
        // Only siblings that are minimised now hold a slot; a restored one keeps its icon position
        // without reserving it.
        for (HWND h : parent.children) {
            Window* other = find_window(h);
            if (other && other != &window && is_minimised(*other) && other->icon_position.x == p.x &&
                other->icon_position.y == p.y)
                taken = true;
        }
        if (!taken)
            return p;
    }
}

void remember_normal_placement(Window& w) {
    // Saved only from the normal state. Maximising and then minimising therefore keeps the first
    // rectangle, not the maximised one.
    if (!is_minimised(w) && !is_maximised(w))
        w.normal_rect = w.rect;
}

// Moves the window to its minimised, maximised or normal place; the caller shows it.
void minimise(Window& w) {
    if (is_minimised(w))
        return;
    remember_normal_placement(w);
    // Must be read before the style changes below, which clear WS_MAXIMIZE.
    w.restore_to_maximized = is_maximised(w);
    // The focus may be on a descendant; it is dropped so that no key input goes to a window shown
    // as an icon.
    if (Window* focus = find_window(GetFocus()); focus && is_within(*focus, w))
        SetFocus(HWND());
    // A negative x means no place has been chosen yet. Once chosen, the place is used again each
    // time the window is minimised.
    if (w.icon_position.x < 0)
        w.icon_position = icon_slot(w);
    w.style = (w.style | WS_MINIMIZE) & ~DWORD(WS_MAXIMIZE);
    RECT icon{w.icon_position.x, w.icon_position.y, w.icon_position.x + GetSystemMetrics(SM_CXICON),
              w.icon_position.y + GetSystemMetrics(SM_CYICON)};
    place_window(w, icon, SWP_FRAMECHANGED);
}

void place_maximised(Window& w) {
    HWND handle = w.handle;
    MINMAXINFO limits = min_max_info(w);
    // Looked up again after min_max_info, so that nothing is written to a window that has gone by
    // then.
    Window* window = find_window(handle);
    if (!window)
        return;
    window->style = (window->style | WS_MAXIMIZE) & ~DWORD(WS_MINIMIZE);
    RECT full{limits.ptMaxPosition.x, limits.ptMaxPosition.y, limits.ptMaxPosition.x + limits.ptMaxSize.x,
              limits.ptMaxPosition.y + limits.ptMaxSize.y};
    place_window(*window, full, SWP_FRAMECHANGED);
}

void maximise(Window& w) {
    if (is_maximised(w))
        return;
    remember_normal_placement(w);
    place_maximised(w);
}

void restore(Window& w) {
    // A window minimised while maximised goes back in two steps: the first restore maximises it
    // again, the second puts it at normal_rect.
    if (is_minimised(w) && w.restore_to_maximized) {
        w.style &= ~DWORD(WS_MINIMIZE);
        w.restore_to_maximized = false;
        place_maximised(w);
        return;
    }
    if (!is_minimised(w) && !is_maximised(w))
        return;
    w.style &= ~DWORD(WS_MINIMIZE | WS_MAXIMIZE);
    place_window(w, w.normal_rect, SWP_FRAMECHANGED);
}

void show(HWND handle, bool activate_it) {
    Window* w = find_window(handle);
    if (!w)
        return;
    // A child window is shown but not activated, whatever the caller asks.
    bool activates = activate_it && !is_child_window(*w);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activates ? 0 : SWP_NOACTIVATE);
    if (!(w->style & WS_VISIBLE)) {
        SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
        // The handler of WM_SHOWWINDOW may destroy the window, so the old pointer cannot be
        // trusted after the message.
        if (!(w = find_window(handle)))
            return;
        set_window_pos(*w, HWND(), 0, 0, 0, 0, flags | SWP_SHOWWINDOW);
    } else if (activates && is_top_level(*w)) {
        // Already visible, so there is no message and no repositioning, just activation of a
        // top-level window.
        activate(w, WA_ACTIVE);
    }
}

void hide(HWND handle) {
    Window* w = find_window(handle);
    // A window that is already hidden gets no second WM_SHOWWINDOW.
    if (!w || !(w->style & WS_VISIBLE))
        return;
    SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
    if ((w = find_window(handle)))
        set_window_pos(*w, HWND(), 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

template <class F> void then_if_alive(HWND handle, F&& f) {
    if (Window* w = find_window(handle))
        f(*w);
}

} // namespace

BOOL kx::api::ShowWindow(HWND window, int showCmd) {
    Window* w = find_window(window);
    if (!w || is_desktop(*w))
        return FALSE;
    // Read before the command runs, because the result tells the earlier visibility and not
    // success.
    BOOL was_visible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    switch (showCmd) {
    case SW_HIDE:
        hide(window);
        break;
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        minimise(*w);
        // Passes the handle rather than `w`, since minimising may have run code that destroyed the
        // window; show looks it up again.
        show(window, showCmd == SW_SHOWMINIMIZED);
        break;
    case SW_MINIMIZE:
        minimise(*w);
        show(window, false);
        // A minimised window does not stay active: if it still is, activation passes to another
        // one. SW_SHOWMINIMIZED lacks this step.
        then_if_alive(window, [](Window& m) {
            if (GetActiveWindow() == m.handle)
                activate_another_than(m);
        });
        break;
    case SW_SHOWMAXIMIZED:
        maximise(*w);
        show(window, true);
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
        restore(*w);
        show(window, showCmd != SW_SHOWNOACTIVATE);
        break;
    case SW_SHOW:
        show(window, true);
        break;
    case SW_SHOWNA:
        show(window, false);
        break;
    // An unknown command changes nothing and returns FALSE even for a visible window.
    default:
        return FALSE;
    }
    return was_visible;
}

BOOL kx::api::IsWindowVisible(HWND window) {
    Window* w = find_window(window);
    return w && is_shown(*w);
}

BOOL kx::api::IsIconic(HWND window) {
    Window* w = find_window(window);
    return w && is_minimised(*w);
}

BOOL kx::api::IsZoomed(HWND window) {
    Window* w = find_window(window);
    return w && is_maximised(*w);
}

BOOL kx::api::CloseWindow(HWND window) {
    // Minimises the window and does not destroy it.
    if (!find_window(window))
        return FALSE;
    ::ShowWindow(window, SW_MINIMIZE);
    return TRUE;
}

BOOL kx::api::OpenIcon(HWND window) {
    // Acts on icons only. Since SW_SHOWNORMAL goes through restore, a window minimised while
    // maximised opens maximised.
    if (!::IsIconic(window))
        return FALSE;
    ::ShowWindow(window, SW_SHOWNORMAL);
    return TRUE;
}

BOOL kx::api::EnableWindow(HWND window, BOOL enable) {
    Window* w = find_window(window);
    if (!w || is_desktop(*w))
        return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Already in the wanted state, so no WM_ENABLE is sent.
    if (bool(enable) == !was_disabled)
        return was_disabled;
    if (enable) {
        w->style &= ~DWORD(WS_DISABLED);
    } else {
        w->style |= WS_DISABLED;
        // A disabled window gives up the focus, even when a descendant holds it, and its own mouse
        // capture, both before WM_ENABLE goes out.
        if (Window* focus = find_window(GetFocus()); focus && is_within(*focus, *w))
            ::SetFocus(HWND());
        if (GetCapture() == window)
            ReleaseCapture();
    }
    ::SendMessage(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL kx::api::IsWindowEnabled(HWND window) {
    Window* w = find_window(window);
    // Looks at the window's own bit only; a disabled parent makes no difference here.
    return w && !(w->style & WS_DISABLED);
}

BOOL kx::api::GetWindowPlacement(HWND window, LPWINDOWPLACEMENT placement) {
    Window* w = find_window(window);
    if (!w || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = w->restore_to_maximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = is_minimised(*w)   ? SW_SHOWMINIMIZED
                         : is_maximised(*w) ? SW_SHOWMAXIMIZED
                                            : SW_SHOWNORMAL;
    placement->ptMinPosition = w->icon_position;
    placement->ptMaxPosition = is_maximised(*w) ? POINT{w->rect.left, w->rect.top} : POINT{-1, -1};
    // normal_rect is kept up only for minimised and maximised windows; otherwise the current
    // rectangle is the normal one.
    placement->rcNormalPosition = is_minimised(*w) || is_maximised(*w) ? w->normal_rect : w->rect;
    return TRUE;
}

BOOL kx::api::SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement) {
    Window* w = find_window(window);
    if (!w || !placement)
        return FALSE;
    if (placement->flags & WPF_SETMINPOSITION)
        w->icon_position = placement->ptMinPosition;
    // A minimised or maximised window just stores the rectangle for a later restore; a normal one
    // moves at once. The show command comes last, so it starts from the new placement.
    if (is_minimised(*w) || is_maximised(*w))
        w->normal_rect = placement->rcNormalPosition;
    else
        place_window(*w, placement->rcNormalPosition);
    ::ShowWindow(window, placement->showCmd);
    return TRUE;
}
