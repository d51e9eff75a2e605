// The desktop: the window behind all others, as large as the screen, painted by the platform
// itself in the background colour.
#pragma once

#include "gdi/region.h"

namespace kx::platform {

// Paints the part of the screen (screen coordinates) that the desktop shows.
void paint_desktop(const Region& screen_part);

} // namespace kx::platform
