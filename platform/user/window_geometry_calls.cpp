// Where windows are, and the calls that move them.
#include "entry_points.h"
#include "user/non_client.h"
#include "user/paint_regions.h"
#include "user/window_pos.h"
#include "user/window_tree.h"

using namespace kx::platform;

// An unknown window gives an all-zero rectangle, so the caller's variable is set in either case.
void kx::api::GetWindowRect(HWND window, LPRECT rect) {
    Window* w = find_window(window);
    if (rect)
        *rect = w ? window_on_screen(*w) : RECT{};
}

void kx::api::GetClientRect(HWND window, LPRECT rect) {
    Window* w = find_window(window);
    if (rect)
        *rect = w ? client_size_rect(*w) : RECT{};
}

// Adds the client origin: with an origin of 100,50 the point 5,7 becomes 105,57. ScreenToClient
// subtracts the same origin and so undoes it.
void kx::api::ClientToScreen(HWND window, LPPOINT point) {
    Window* w = find_window(window);
    if (!w || !point)
        return;
    POINT origin = client_origin(*w);
    point->x += origin.x;
    point->y += origin.y;
}

void kx::api::ScreenToClient(HWND window, LPPOINT point) {
    Window* w = find_window(window);
    if (!w || !point)
        return;
    POINT origin = client_origin(*w);
    point->x -= origin.x;
    point->y -= origin.y;
}

void kx::api::AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (rect)
        *rect = window_around(*rect, style, exStyle, menu);
}

void kx::api::AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
    ::AdjustWindowRectEx(rect, style, menu, 0);
}

BOOL kx::api::SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = find_window(window);
    return w && set_window_pos(*w, insertAfter, x, y, cx, cy, flags);
}

BOOL kx::api::MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    Window* w = find_window(window);
    // The z-order is left alone, so the null handle passed as the insertion place has no effect.
    return w && set_window_pos(*w, HWND(), x, y, width, height,
                               SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL kx::api::BringWindowToTop(HWND window) {
    Window* w = find_window(window);
    if (!w || is_desktop(*w))
        return FALSE;
    // A visible window is also activated on its way up, while a hidden one is raised without
    // activation.
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | ((w->style & WS_VISIBLE) ? 0 : SWP_NOACTIVATE);
    return set_window_pos(*w, HWND_TOP, 0, 0, 0, 0, flags);
}

// The window keeps its rect, which now counts from the new parent: a child at left 10 moves from
// screen 110 to 310 if the client origins are 100 and 300. A null result can mean failure or that
// there was no former parent or owner.
HWND kx::api::SetParent(HWND child, HWND newParent) {
    Window* w = find_window(child);
    Window* parent = newParent ? find_window(newParent) : &window_manager().desktop();
    // The last test keeps a window from being placed inside its own subtree, which would make the
    // tree circular.
    if (!w || !parent || is_desktop(*w) || is_within(*parent, *w))
        return HWND();
    HWND previous = ::GetParent(child);
    // Asked before the move, since afterwards the answer depends on the new parent. Either answer
    // being true calls for repainting.
    bool on_screen = is_shown(*w);
    ExposureCheck exposure;
    unlink(*w);
    w->client = rect_offset(w->client, -w->rect.left, -w->rect.top);
    w->parent = parent->handle;
    w->client = rect_offset(w->client, w->rect.left, w->rect.top);
    link(*w, ZPlace::top);
    if (on_screen || is_shown(*w))
        exposure.repaint_changes({child});
    else
        refresh_window_dcs();
    return previous;
}
