/*
 * Passes display events between threads through a queue guarded by one mutex.
 */
#include "display/inbound_queue.h"

#include <utility>

namespace kx::platform {

void InboundQueue::push(const DisplayEvent& event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(event);
    }
    arrived_.notify_all();
}

std::deque<DisplayEvent> InboundQueue::take() {
    std::lock_guard lock(mutex_);
    // Leaves an empty queue behind, so the caller works through the events without holding the
    // lock.
    return std::exchange(events_, {});
}

void InboundQueue::wait(std::optional<TimePoint> until) {
    std::unique_lock lock(mutex_);
    // Also tested before sleeping, so an event pushed earlier ends the wait at once.
    auto queued = [&] { return !events_.empty(); };
    if (until)
        arrived_.wait_until(lock, *until, queued);
    else
        arrived_.wait(lock, queued);
}

} // namespace kx::platform
