/*
 * Turns mouse presses on the frame into WM_SYSCOMMAND messages and carries those commands out. A
 * press or double click is translated by its hit code and sent to the window, whose procedure may
 * act on it first; system_command does the work once the message is passed on to it. Scroll bars
 * are the exception and are tracked directly. Windows are passed by handle and looked up again
 * after a mouse loop, because messages dispatched there can destroy them.
 */
#include "user/non_client_mouse.h"

#include "user/menu_tracking.h"
#include "user/non_client.h"
#include "user/scroll_bar_tracking.h"
#include "user/window_tree.h"

#include <win/rect.h>

namespace kx::platform {
namespace {

// Each coordinate is cut to 16 bits, and system_command reads it back as a signed SHORT, so a
// point left of or above the screen's origin survives: -5 travels as 0xFFFB and returns as -5.
LPARAM point_param(POINT p) {
    return MAKELPARAM(WORD(p.x), WORD(p.y));
}

// The edge of SC_SIZE for a frame hit code: 1 left to 8 bottom right, as HTLEFT to HTBOTTOMRIGHT.
int edge_of(int hit) {
    // The size box lies outside the range of frame codes but sizes like the bottom right corner,
    // edge 8.
    if (hit == HTGROWBOX)
        return HTBOTTOMRIGHT - HTLEFT + 1;
    return hit >= HTLEFT && hit <= HTBOTTOMRIGHT ? hit - HTLEFT + 1 : 0;
}

// A press on a caption box takes effect when the button goes up over the same box.
void press_caption_box(HWND window, int hit, POINT start, WPARAM command) {
    POINT end = start;
    if (!track_mouse(
            window, [](POINT) {}, end))
        return;
    // The hit test is made at the point of release, so sliding off the box before letting go
    // cancels the command, as Escape does above.
    if (Window* w = find_window(window); w && SendMessage(window, WM_NCHITTEST, 0, point_param(end)) == hit)
        SendMessage(window, WM_SYSCOMMAND, command, point_param(end));
}

} // namespace

void non_client_button_down(HWND window, int hit, POINT screen_point) {
    Window* w = find_window(window);
    if (!w)
        return;
    switch (hit) {
    case HTCAPTION:
        SendMessage(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, point_param(screen_point));
        break;
    case HTREDUCE:
        press_caption_box(window, hit, screen_point, SC_MINIMIZE);
        break;
    case HTZOOM:
        // The choice between restoring and maximizing is made at the press, before the mouse loop
        // runs and w could go stale.
        press_caption_box(window, hit, screen_point, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE);
        break;
    case HTVSCROLL:
    case HTHSCROLL:
        track_scroll_bar(window, hit == HTVSCROLL ? SB_VERT : SB_HORZ, screen_point);
        break;
    case HTMENU:
    case HTSYSMENU:
        SendMessage(window, WM_SYSCOMMAND, SC_MOUSEMENU + WPARAM(hit), point_param(screen_point));
        break;
    default:
        // Hit codes that are no edge give 0 and are ignored, as are edges of a window without a
        // sizing frame.
        if (int edge = edge_of(hit); edge && (w->style & WS_THICKFRAME))
            SendMessage(window, WM_SYSCOMMAND, SC_SIZE + WPARAM(edge), point_param(screen_point));
        break;
    }
}

void non_client_double_click(HWND window, int hit) {
    Window* w = find_window(window);
    if (!w)
        return;
    if (hit == HTSYSMENU) {
        SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else if (hit == HTCAPTION) {
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
            SendMessage(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        else if (w->style & WS_MAXIMIZEBOX)
            SendMessage(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
}

void system_command(HWND window, WPARAM command, LPARAM lParam) {
    POINT screen_point{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    Window* w = find_window(window);
    if (!w)
        return;
    // The low four bits carry a detail and are masked off to find the command. SC_SIZE + 8 arrives
    // as 0xF008: the mask gives SC_SIZE, and the 8 left over is the edge. For SC_MOVE and SC_SIZE,
    // zero there means the command came without a mouse position, and the keyboard loop runs
    // instead.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        if (!(w->window_class->info.style & CS_NOCLOSE))
            SendMessage(window, WM_CLOSE, 0, 0);
        break;
    case SC_MINIMIZE:
        ShowWindow(window, SW_MINIMIZE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(window, SW_SHOWMAXIMIZED);
        break;
    case SC_RESTORE:
        ShowWindow(window, SW_RESTORE);
        break;
    case SC_MOVE:
        if (command & 0x000F)
            move_or_size_by_mouse(window, 0, screen_point);
        else
            move_or_size_by_keyboard(window, false);
        break;
    case SC_SIZE:
        if (command & 0x000F)
            move_or_size_by_mouse(window, int(command & 0x000F), screen_point);
        else
            move_or_size_by_keyboard(window, true);
        break;
    case SC_MOUSEMENU:
        track_menu_by_mouse(window, screen_point);
        break;
    case SC_KEYMENU:
        track_menu_by_key(window, static_cast<char>(LOBYTE(LOWORD(lParam))));
        break;
    }
}

} // namespace kx::platform
