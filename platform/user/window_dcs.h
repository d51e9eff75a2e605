// The DCs that windows hand out: on the screen, with the device origin at the window's client
// (or window) origin, drawing only on the window's visible region.
#pragma once

#include "user/window.h"

namespace kx::platform {

HDC acquire_window_dc(Window& window, bool whole_window);
// Limits a DC from acquire_window_dc to a part of the client area while painting.
void begin_paint_area(Window& window, HDC hdc, const Region& client_part);
bool release_window_dc(Window& window, HDC hdc); // false for a DC the window did not hand out
void release_all_dcs(Window& window);            // the window goes
void refresh_dc(const Window& window, const WindowDc& dc);

} // namespace kx::platform
