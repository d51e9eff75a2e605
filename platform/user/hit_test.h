// Which window, and which part of it, lies under a point of the screen.
#pragma once

#include "user/window.h"

namespace kx::platform {

struct Hit {
    HWND window;
    int code = HTNOWHERE;
};

// Asks the windows under the point with WM_NCHITTEST, from the top down; a window that answers
// HTTRANSPARENT lets the point through to what lies beneath it. Disabled child windows are
// passed over; a disabled top-level window is hit with HTERROR.
Hit hit_test(POINT screen_point);
// The same by geometry alone, without asking the windows.
HWND window_under(POINT screen_point);

// The default answer to WM_NCHITTEST.
int default_hit_code(const Window& window, POINT screen_point);

} // namespace kx::platform
