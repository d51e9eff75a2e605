// Which windows have the focus, the activation and the mouse capture, and where the mouse is.
#pragma once

#include <win/user.h>

namespace kx::platform {

struct LastClick {
    HWND window;
    UINT message = 0; // the button-down message, client or non-client
    DWORD time = 0;
    POINT point{0, 0}; // screen
};

struct InputState {
    HWND focus;
    HWND active;
    HWND capture;
    POINT cursor{-1, -1}; // screen; the middle of the screen until the mouse first moves
    LastClick last_click;
    UINT double_click_time = 500;
};

InputState& input_state();
POINT cursor_position();
// The window goes: nothing may name it any more.
void forget_input_window(HWND window);

} // namespace kx::platform
