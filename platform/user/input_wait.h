// Parking a task until a message arrives for it or the session clock reaches a time: what
// auto-repeat waits on between its steps.
#pragma once

#include <win/types.h>

namespace kx::platform {

// Returns once the calling task has a message, sent or posted, or input to retrieve (true), or
// once the session clock reaches `deadline` (false). Other tasks run meanwhile; under the virtual
// clock the host's advance_clock is what brings the deadline. The host task cannot wait for
// input it gives itself: for it the answer is immediate, true only when something waits.
bool wait_for_input_until(DWORD deadline);

// Whether the session clock has reached `deadline` (wrap-around safe).
bool clock_reached(DWORD deadline);

} // namespace kx::platform
