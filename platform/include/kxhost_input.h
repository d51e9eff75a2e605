// The host API of the mouse and keyboard: a test or a launcher acts as the user. Every event
// enters the session's system queue, as a real mouse or keyboard would put it there, and each
// helper returns only once the handlers it caused have run: every task has fallen idle, and the
// host task's own windows have had their messages (the helper translates and dispatches them, as
// the host's message loop). The clock does not move: two clicks in a row come as fast as a user
// could give them. An event that cannot be taken in for want of memory is lost, as one beyond a full
// queue was.
#pragma once

#include <windows.h>

#include <string_view>

#pragma GCC visibility push(default)

namespace kxhost {

enum class MouseButton { left, right, middle };

// Screen coordinates.
void move_mouse(int x, int y);
void press_button(MouseButton button = MouseButton::left);
void release_button(MouseButton button = MouseButton::left);
void click_at(int x, int y, MouseButton button = MouseButton::left); // move, press, release
void double_click_at(int x, int y, MouseButton button = MouseButton::left);
// Presses at one point, moves to the other and releases there.
void drag(POINT from, POINT to, MouseButton button = MouseButton::left);
POINT mouse_position();

void press_key(UINT virtual_key);
void release_key(UINT virtual_key);
void tap_key(UINT virtual_key); // press and release
// Types characters of the US keyboard, with Shift where a character needs it; '\n' and '\r'
// are Return, '\t' Tab, '\b' Backspace. A character that no key types throws
// std::invalid_argument before anything is typed.
void type_text(std::string_view text);

// Runs until the session has nothing left to do: no task can run, no input waits, and the host's
// own windows have no messages and nothing to paint.
void settle();

// Message boxes as real modal windows: shown on the screen, answered by the host's desk (queued
// answers, the handler) when it has an answer, else by the mouse and keyboard. Off by default:
// then boxes are answered from the desk at once, or by their default button, without a window.
void show_message_boxes(bool on);

} // namespace kxhost

#pragma GCC visibility pop
