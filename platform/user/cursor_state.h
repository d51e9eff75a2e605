// The mouse cursor of a session: its shape and display count, the rectangle it is confined to, and
// the display that shows it where the mouse is.
#pragma once

#include <win/types.h>

namespace kx::platform {

// The point the cursor may take for the one asked: within the screen and the confining rectangle.
POINT confine_cursor(POINT screen_point);
// The cursor has moved: the display follows it.
void cursor_moved();

} // namespace kx::platform
