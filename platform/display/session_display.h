// The session's display: the back end chosen at boot, and the scheduler's way to it. At every
// turn of the scheduler the events the back end queued are taken in (exposed parts of the screen
// shown again, a resize refused, the rest given to the handler, which is USER's) and what was
// drawn is shown; when no task can run, the scheduler waits on the back end's inbound queue.
#pragma once

#include "display/display_backend.h"

#include <functional>
#include <memory>

namespace kx::platform {

class Session;

using DisplayEventHandler = std::function<void(const DisplayEvent&)>;

void attach_display(Session& session, std::unique_ptr<DisplayBackend> backend, DisplayEventHandler handler);

// The current session's back end.
DisplayBackend& display_backend();

} // namespace kx::platform
