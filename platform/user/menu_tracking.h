// The ways into menu mode: what the default window procedure does with SC_MOUSEMENU and
// SC_KEYMENU, and TrackPopupMenu. The chosen item is posted to the window as WM_COMMAND, or as
// WM_SYSCOMMAND from the system menu.
#pragma once

#include <win/user.h>

namespace kx::platform {

void track_menu_by_mouse(HWND window, POINT screen);
// 0 for Alt or F10 alone, ' ' for the system menu, else a mnemonic of the menu bar.
void track_menu_by_key(HWND window, char key);

} // namespace kx::platform
