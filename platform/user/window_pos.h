// Moving, sizing, showing, hiding and reordering windows, with the messages SetWindowPos sends
// and the repainting of everything the change uncovers.
#pragma once

#include "user/window.h"

namespace kx::platform {

bool set_window_pos(Window& window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
// A new window rectangle (parent's client coordinates) without a change of z-order.
bool place_window(Window& window, const RECT& rect, UINT extra_flags = 0);
// The limits of the window's size and its maximised placement, as its procedure answers them.
MINMAXINFO min_max_info(Window& window);
RECT clamp_to_tracking(const MINMAXINFO& limits, RECT rect);
// Sends WM_NCCALCSIZE for a window rectangle: the client rectangle the window answers.
RECT calculate_client(Window& window, const RECT& rect);

} // namespace kx::platform
