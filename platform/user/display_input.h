// What the screen's devices hand in through the display seam, taken into USER: the mouse and the
// keyboard into the system queue, as the host's own input helpers put them there; a request to
// close the screen's window as a request to end the session.
#pragma once

#include "display/display_events.h"

namespace kx::platform {

void take_display_event(const DisplayEvent& event);

} // namespace kx::platform
