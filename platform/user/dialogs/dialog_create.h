// Making a dialog from a template, in the Windows 3.x order: the dialog window (its class's
// WM_CREATE before any message reaches the dialog procedure), its controls in template order each
// told the font, WM_SETFONT and WM_INITDIALOG to the dialog procedure, the first focus, and the
// showing when the template asks for it.
#pragma once

#include "user/dialogs/dialog_template.h"

#include <windows.h>

namespace kx::platform {

// The dialog, or 0 when it cannot be made; nothing of it is left then.
HWND create_dialog(HINSTANCE instance, const DialogTemplate& dialog_template, HWND owner, DLGPROC procedure,
                   LPARAM init_param);

} // namespace kx::platform
