// The window procedures of the system's control classes.
#pragma once

#include <win/user.h>

namespace kx::platform {

LRESULT scroll_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT list_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kx::platform
