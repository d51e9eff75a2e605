// The inbound face of the seam: events that a back end hands in from any thread (an X11 event
// thread), queued until the task that runs takes them into the session.
#pragma once

#include "display/display_events.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace kx::platform {

class InboundQueue {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // Any thread; ends a wait.
    void push(const DisplayEvent& event);
    // Everything queued so far, oldest first.
    std::deque<DisplayEvent> take();
    // Until something is queued or `until` passes (none: no limit).
    void wait(std::optional<TimePoint> until);

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<DisplayEvent> events_;
};

} // namespace kx::platform
