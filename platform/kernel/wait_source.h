// What the scheduler turns to between the turns of the tasks: the devices of the session, which
// queue input from outside (a window on a desktop) and can wake a scheduler that waits for it.
#pragma once

#include <chrono>
#include <optional>

namespace kx::platform {

class WaitSource {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~WaitSource() = default;
    // On the thread of the task that runs, at every turn of the scheduler: takes into the session
    // what the devices queued since, and lets them show what was drawn.
    virtual void pump() = 0;
    // Whether input can come from outside the session; a screen in memory gets none.
    virtual bool takes_outside_input() const = 0;
    // Blocks the calling thread until the devices have queued something or `until` has passed
    // (none: no limit). May return early.
    virtual void wait(std::optional<TimePoint> until) = 0;
};

} // namespace kx::platform
