// The modal loop of DialogBox: the owner disabled, every message of the task retrieved and
// dispatched (the dialog's through IsDialogMessage), WM_ENTERIDLE to the owner whenever the queue
// runs dry, until EndDialog; then the dialog is destroyed and its result returned.
#pragma once

#include <windows.h>

namespace kx::platform {

int run_modal_dialog(HWND dialog);

} // namespace kx::platform
