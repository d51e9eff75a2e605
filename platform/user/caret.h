// What painting and scrolling do with the caret of the window they draw in.
#pragma once

#include <win/user.h>

namespace kx::platform {

// BeginPaint and ScrollWindow take the caret away while they draw; the show that ends their
// drawing moves it along with the pixels that moved (ScrollWindow) and draws it again.
void hide_caret_while_painting(HWND window);
void show_caret_after_painting(HWND window, POINT moved_by = {0, 0});

// Made at boot, with the rest of USER's tables.
void make_caret_table();

// The window goes, and its caret with it.
void forget_caret_window(HWND window);

} // namespace kx::platform
