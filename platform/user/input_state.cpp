/*
 * Keeps the input state in one session-local object and works out a starting cursor position on
 * demand.
 */
#include "user/input_state.h"

#include "kernel/session.h"

namespace kx::platform {

InputState& input_state() {
    return session_local<InputState>();
}

POINT cursor_position() {
    InputState& s = input_state();
    // A negative x marks a position not yet set; a 640 by 480 screen then gives (320, 240).
    if (s.cursor.x < 0) {
        const auto& options = session_options();
        s.cursor = POINT{options.screen_width / 2, options.screen_height / 2};
    }
    return s.cursor;
}

void forget_input_window(HWND window) {
    InputState& s = input_state();
    for (HWND* h : {&s.focus, &s.active, &s.capture})
        if (*h == window)
            *h = HWND();
    if (s.last_click.window == window)
        s.last_click = LastClick{};
}

} // namespace kx::platform
