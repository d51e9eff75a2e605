// The host's mouse and keyboard: events taken in as a display back end's are, then the session
// settles.
#include "boundary/entry.h"
#include "kernel/session_state.h"
#include "user/display_input.h"
#include "user/input_state.h"
#include "user/keyboard_state.h"
#include "user/keyboard_translation.h"

#include <kxhost_input.h>

#include <stdexcept>
#include <vector>

namespace kp = kx::platform;

namespace kxhost {
namespace {

using Kind = kp::DisplayEventKind;

// An event that cannot be taken in for want of memory is lost, as one beyond a full queue was.
void inject(const kp::DisplayEvent& event) {
    kx::boundary::runs_out_of_memory([&] { kp::take_display_event(event); });
    settle();
}

void mouse_button(Kind kind, MouseButton button) {
    inject({.kind = kind, .button = button});
}

void key(Kind kind, UINT virtual_key) {
    inject({.kind = kind, .virtual_key = static_cast<WORD>(virtual_key & 0xFF)});
}

} // namespace

void move_mouse(int x, int y) {
    inject({.kind = Kind::mouse_move, .point = {x, y}});
}

void press_button(MouseButton button) {
    mouse_button(Kind::button_down, button);
}

void release_button(MouseButton button) {
    mouse_button(Kind::button_up, button);
}

void click_at(int x, int y, MouseButton button) {
    move_mouse(x, y);
    press_button(button);
    release_button(button);
}

void double_click_at(int x, int y, MouseButton button) {
    click_at(x, y, button);
    press_button(button);
    release_button(button);
}

void drag(POINT from, POINT to, MouseButton button) {
    move_mouse(from.x, from.y);
    press_button(button);
    move_mouse(to.x, to.y);
    release_button(button);
}

POINT mouse_position() {
    return kp::cursor_position();
}

void press_key(UINT virtual_key) {
    key(Kind::key_down, virtual_key);
}

void release_key(UINT virtual_key) {
    key(Kind::key_up, virtual_key);
}

void tap_key(UINT virtual_key) {
    press_key(virtual_key);
    release_key(virtual_key);
}

void type_text(std::string_view text) {
    std::vector<kp::KeyStroke> strokes;
    for (char c : text) {
        auto stroke = kp::key_of_character(c);
        if (!stroke)
            throw std::invalid_argument("no key of the keyboard types the character " +
                                        std::to_string(BYTE(c)));
        strokes.push_back(*stroke);
    }
    for (const kp::KeyStroke& stroke : strokes) {
        bool caps = kp::keyboard_state().is_toggled(VK_CAPITAL) && stroke.virtual_key >= 'A' &&
                    stroke.virtual_key <= 'Z';
        bool shift = stroke.shift != caps;
        bool shift_held = kp::keyboard_state().async[VK_SHIFT] & 0x80;
        if (shift && !shift_held)
            press_key(VK_SHIFT);
        tap_key(stroke.virtual_key);
        if (shift && !shift_held)
            release_key(VK_SHIFT);
    }
}

// The host's own message loop runs between the turns of the others: looking at input may hand
// it to another task, which then has work again.
void settle() {
    kp::Session& s = kp::session();
    for (;;) {
        Session::current()->run_until_idle();
        MSG msg;
        if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        } else if (!s.scheduler.any_ready_except(*s.host)) {
            return;
        }
    }
}

} // namespace kxhost
