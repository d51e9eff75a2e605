// The system colours of the session and a solid brush of each.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

namespace kx::platform {

HBRUSH system_brush(int index);
// A class background brush: COLOR_x + 1 names a system colour, as on Windows; others pass.
HBRUSH real_brush(HBRUSH brush);

} // namespace kx::platform
