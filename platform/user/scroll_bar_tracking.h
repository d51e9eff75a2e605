// The mouse on a scroll bar, a window's own (SB_HORZ, SB_VERT) or a control (SB_CTL): a press on
// an arrow or beside the thumb scrolls at once and again while the button stays down (first after
// scroll_repeat_delay, then every scroll_repeat_interval milliseconds of the session clock); the
// thumb follows the mouse. The bar's owner hears WM_HSCROLL or WM_VSCROLL of each step and
// SB_ENDSCROLL at the end.
#pragma once

#include <win/user.h>

namespace kx::platform {

inline constexpr DWORD scroll_repeat_delay = 400;
inline constexpr DWORD scroll_repeat_interval = 50;

void track_scroll_bar(HWND window, int bar, POINT screen_point);

// One scroll message of the bar to its owner: a control tells its parent (lParam: the position and
// the control), a window's own bar tells the window itself.
void send_scroll(HWND window, int bar, int code, int pos = 0);

} // namespace kx::platform
