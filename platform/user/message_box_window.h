// A message box as a modal window of the platform: icon, text and buttons, answered by the
// mouse or the keyboard.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

#include <string>
#include <vector>

namespace kx::platform {

// The buttons of a style, in order, and the one that answers by default.
std::vector<int> buttons_of(UINT style);
int default_answer(UINT style);

struct MessageBoxButton {
    int answer;
    RECT rect; // client coordinates
};

struct MessageBoxState {
    std::string text;
    UINT style = MB_OK;
    std::vector<MessageBoxButton> buttons;
    std::size_t focus = 0;       // the button with the focus, which Return presses
    int pressed = -1;            // the button the mouse holds down, -1 for none
    bool pressed_inside = false; // and whether the mouse is still over it
    RECT icon{};
    RECT text_rect{};
    int answer = 0; // 0 until answered
};

void register_message_box_class();
// The next window of the class is the box of this state (none: no window of it is a box).
void expect_message_box(MessageBoxState* state);
// Creates the box, hidden, with its size laid out for the text and buttons, centred on the
// screen. The state lives as long as the window.
HWND create_message_box(HWND owner, const std::string& caption, MessageBoxState& state);
void paint_message_box(HDC hdc, const MessageBoxState& state, HWND box);
// The answer of Escape and of closing the box: Cancel, or OK when OK is the only button; 0 when
// the box cannot be cancelled.
int cancel_answer(const MessageBoxState& state);

} // namespace kx::platform
