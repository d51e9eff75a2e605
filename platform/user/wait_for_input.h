// Parking a task until it has a message or a time comes: for the platform's own modal loops
// (tracking the mouse, auto-repeat of scroll bars, menus, dialogs).
#pragma once

#include <win/types.h>

namespace kx::platform {

// Parks the calling task until a message waits for it (posted, input from the system queue,
// painting) or the session clock reaches `deadline` (milliseconds as GetTickCount counts them;
// a deadline that has passed already returns at once). Messages that other tasks send to it are
// handled meanwhile, as WaitMessage does; other tasks run. True when a message waits, false when
// the deadline came first. Under the real clock the deadline comes by itself; under the virtual
// clock it comes when the host's advance_clock passes it.
bool wait_for_input_until(DWORD deadline);

} // namespace kx::platform
