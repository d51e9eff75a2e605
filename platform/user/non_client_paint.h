// Drawing the non-client area in the Windows 3.1 style.
#pragma once

#include "user/window.h"

namespace kx::platform {

void paint_non_client(Window& window);

} // namespace kx::platform
