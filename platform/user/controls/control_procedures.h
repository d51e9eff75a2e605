// The window procedures of the system's control classes.
#pragma once

#include <win/user.h>

namespace kx::platform {

LRESULT scroll_bar_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT list_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT combo_box_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The list of a combo box (class COMBOLBOX, made with the combo box's handle as its parameter),
// and the procedure that a combo box puts on its edit.
LRESULT combo_list_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT combo_edit_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kx::platform
