// Activation of top-level windows, with WM_ACTIVATEAPP when it passes from one task to another.
#pragma once

#include "user/window.h"

namespace kx::platform {

// Makes the window's top-level window the active one (none for null); `how` is WA_ACTIVE or
// WA_CLICKACTIVE.
void activate(Window* window, WORD how);
// The active window is going: its owner, else the highest other shown and enabled top-level
// window, becomes active.
void activate_another_than(Window& leaving);

} // namespace kx::platform
