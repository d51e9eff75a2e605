// What a back end hands in from the devices of the screen it shows: the mouse, the keyboard, and
// the window it shows the screen in.
#pragma once

#include <kxhost_input.h>
#include <win/types.h>

namespace kx::platform {

enum class DisplayEventKind {
    mouse_move,  // the mouse is at `point`
    button_down, // `button` went down where the mouse is
    button_up,
    key_down, // `virtual_key` went down; a key held down repeats as further key_down events
    key_up,
    expose,     // `area` of the screen is to be shown again
    resize,     // the window showing the screen was given another size
    close,      // the user asks to close the window showing the screen
    focus_lost, // the keyboard went elsewhere: the keys held are let go
};

struct DisplayEvent {
    DisplayEventKind kind;
    POINT point{0, 0};                                      // mouse_move: screen pixels
    kxhost::MouseButton button = kxhost::MouseButton::left; // button_down, button_up
    // key_down, key_up: a key of the US layout; its scan code and character follow from it, as
    // for the host's keyboard
    WORD virtual_key = 0;
    RECT area{}; // expose: screen pixels
};

} // namespace kx::platform
