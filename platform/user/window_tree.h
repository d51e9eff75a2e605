// Walking the window tree: parents, z-order, positions on the screen.
#pragma once

#include "user/window.h"

#include <vector>

namespace kx::platform {

bool is_desktop(const Window& window);
bool is_top_level(const Window& window);                      // a child of the desktop
bool is_child_window(const Window& window);                   // WS_CHILD
Window* parent_of(const Window& window);                      // null for the desktop
Window& top_level_of(Window& window);                         // itself for top-level windows
bool is_within(const Window& window, const Window& ancestor); // ancestor or the window itself

// Visible on the screen: it and every ancestor have WS_VISIBLE.
bool is_shown(const Window& window);

// Where a window's client (0, 0) and window (0, 0) lie on the screen.
POINT client_origin(const Window& window);
RECT window_on_screen(const Window& window);
RECT client_on_screen(const Window& window);
RECT client_size_rect(const Window& window); // (0, 0) to the client area's size

// The z-order among siblings. Topmost top-level windows stay above the others, and owned
// windows above their owners.
enum class ZPlace { top, bottom };
void unlink(Window& window);
void link(Window& window, ZPlace place);
void link_after(Window& window, HWND previous_sibling);
void raise_owned_above(Window& owner);

// The window and all its descendants, parents first, each level in z-order.
std::vector<HWND> subtree(const Window& window);
// Top-level windows that the window owns, directly or through other owned windows.
std::vector<HWND> owned_by(const Window& owner);

} // namespace kx::platform
