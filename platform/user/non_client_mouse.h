// What the default window procedure does with the mouse on the frame, and with system commands.
#pragma once

#include <win/user.h>

#include <functional>

namespace kx::platform {

void non_client_button_down(HWND window, int hit, POINT screen_point);
void non_client_double_click(HWND window, int hit);
void system_command(HWND window, WPARAM command, POINT screen_point);

// Moves (edge 0) or sizes (edges 1 to 8: left, right, top, top left, top right, bottom, bottom
// left, bottom right) a window by the mouse from a point on the screen, drawing the tracking
// frame until the button goes up.
void move_or_size_by_mouse(HWND window, int edge, POINT start);

// The mouse loop of a tracking operation: the window holds the capture and sees each move (in
// screen coordinates) until the left button goes up (true) or Escape cancels (false). Other
// messages are dispatched meanwhile. The host task, which cannot wait for input, ends the loop
// as soon as no input is waiting.
bool track_mouse(HWND window, const std::function<void(POINT)>& moved, POINT& end);

} // namespace kx::platform
