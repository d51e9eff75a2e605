// The system menu of a window: made for it on first use from its style, its items enabled as its
// state allows before it is shown.
#pragma once

#include "user/window.h"

namespace kx::platform {

// The window's system menu, made on first use; none without WS_SYSMENU.
HMENU system_menu_of(Window& window);
// Grays the commands the window's state does not allow: restoring a window that is neither
// minimised nor maximised, moving or sizing a maximised one, and so on.
void update_system_menu(Window& window, HMENU menu);

} // namespace kx::platform
