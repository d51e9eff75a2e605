// What the default window procedure does with the mouse on the frame, and with system commands.
#pragma once

#include <win/user.h>

#include <functional>

namespace kx::platform {

void non_client_button_down(HWND window, int hit, POINT screen_point);
void non_client_double_click(HWND window, int hit);
// SC_ commands: lParam holds the point of the screen for mouse commands, the key for SC_KEYMENU.
void system_command(HWND window, WPARAM command, LPARAM lParam);

// Moves (edge 0) or sizes (edges 1 to 8: left, right, top, top left, top right, bottom, bottom
// left, bottom right) a window by the mouse from a point on the screen, drawing the tracking
// frame until the button goes up.
void move_or_size_by_mouse(HWND window, int edge, POINT start);
// The same from the keyboard (SC_MOVE and SC_SIZE from the system menu): the cursor goes to the
// caption (moving) or the middle of the window (sizing, where the first arrow key picks the edge,
// and a second one across it a corner), the arrow keys move it, Return or a click ends.
void move_or_size_by_keyboard(HWND window, bool size);

// What the keyboard does in a tracking loop: the arrow keys move the cursor by `step` pixels
// unless `arrow` has taken the key, and Return ends the loop as the button going up does.
struct KeyTracking {
    std::function<bool(WPARAM)> arrow;
    int step = 8;
};

// The mouse loop of a tracking operation: the window holds the capture and sees each move (in
// screen coordinates) until the left button goes up (true) or Escape cancels (false). Other
// messages are dispatched meanwhile. The host task, which cannot wait for input, ends the loop
// as soon as no input is waiting.
bool track_mouse(HWND window, const std::function<void(POINT)>& moved, POINT& end,
                 const KeyTracking* keys = nullptr);

} // namespace kx::platform
