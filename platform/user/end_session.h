// Ending the session as Windows' own shutdown does: every top-level window is asked, and a
// refusal keeps the session running.
#pragma once

namespace kx::platform {

// The user asked to end the session (closed the window that shows the screen); the host acts on it.
void request_end_session();
bool end_session_requested();

// Clears the request, sends WM_QUERYENDSESSION to the top-level windows in turn until one answers
// 0, then WM_ENDSESSION to each window asked, telling whether the session ends. True when it does.
bool query_end_session();

} // namespace kx::platform
