// The focus inside a dialog: moving it as the dialog manager does, with the look of the default
// push button following it, keeping it while the dialog is inactive, and pressing its buttons.
#pragma once

#include <windows.h>

namespace kx::platform {

UINT dialog_code(HWND control); // WM_GETDLGCODE; 0 for no control
bool is_push_button(UINT dialog_code);

// Gives the control the focus: a push button that takes it looks like the default button while it
// has it, and the text of a control that answers DLGC_HASSETSEL is selected.
void set_dialog_focus(HWND dialog, HWND control);
// Shows as default the push button with the focus, else the dialog's default button.
void show_default_button(HWND dialog, HWND focus);

void save_dialog_focus(HWND dialog);
// Back to the saved control, else the first tab stop, else the dialog itself, unless the focus
// already lies inside.
void restore_dialog_focus(HWND dialog);

// The child of the dialog that holds a window (the window itself, or its ancestor); 0 if none.
HWND dialog_child_of(HWND dialog, HWND window);

// Enter, Escape and closing the dialog: the command of a button identifier, as if the button had
// been clicked; a beep instead when that button exists but is disabled.
void press_dialog_button(HWND dialog, WORD id);

} // namespace kx::platform
