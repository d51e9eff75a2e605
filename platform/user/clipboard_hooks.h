// What the clipboard must hear of from the window manager.
#pragma once

#include <win/user.h>

namespace kx::platform {

// Made at boot, with the rest of USER's tables.
void make_clipboard_table();

// A window is about to be destroyed: as the owner it renders what it promised (WM_RENDERALLFORMATS)
// and stops owning the clipboard; an open clipboard closes; a first viewer leaves the chain.
void clipboard_window_destroying(HWND window);

} // namespace kx::platform
