// The menu bar of a top-level window: its height in the frame, drawing it, and the menus a
// window takes with it when it goes.
#pragma once

#include "user/window.h"

namespace kx::platform {

// The menu a new top-level window shows: the one asked for when it is a menu, else the class's
// menu resource when none was asked for.
HMENU menu_for_new_window(const WindowClass& cls, HMENU requested);

// Lays the bar out for a window rectangle of that size and gives its height (0 without a bar).
int menu_bar_height(Window& window, SIZE window_size);
// Draws the bar into a DC of the whole window, at its place in the frame's layout.
void paint_menu_bar_of(Window& window, HDC window_dc, const RECT& bar);
// Draws the bar again now; when its items need another number of rows, the frame is
// recalculated instead.
void redraw_menu_bar(HWND window);

// The window goes: its menu bar and its system menu with it.
void destroy_window_menus(Window& window);

} // namespace kx::platform
