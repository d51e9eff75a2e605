// Cooperative tasks on threads: one baton for the whole session, so exactly one task runs at a
// time and control passes only where a task blocks (message retrieval, Yield, inter-task sends).
// When no task can run, the scheduler waits on the session's devices until input arrives or the
// session clock reaches the nearest deadline of a parked task.
#pragma once

#include <win/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kx::platform {

class Clock;
class Task;
class WaitSource;

// Thrown inside a task that the session ends by force; caught at the top of the task's thread.
struct TaskKilled {};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    // The calling thread becomes `task`, which runs from now on: the host task at boot.
    void adopt(Task& task);

    // Starts `body` on a thread of its own as `task`; it first runs when the baton reaches it.
    void spawn(Task& task, std::function<void()> body);

    // Parks the running task until `ready` holds and the baton comes back to it. Other tasks
    // run meanwhile. Throws TaskKilled when the task was ended by force while parked. When every
    // task waits and nothing can wake them (no input can come from outside, no deadline lies
    // ahead that the clock reaches by itself), the host task gets kxhost::SessionStalled.
    void block(Task& self, std::function<bool()> ready);
    // The same, and the task runs again once the session clock reaches `deadline` (milliseconds
    // as GetTickCount counts them). True when `ready` held, false when the deadline came first.
    bool block(Task& self, std::function<bool()> ready, DWORD deadline);

    // True when some task other than `self` could run now.
    bool any_ready_except(const Task& self) const;

    // The running task's thread ends: hands the baton on and returns without waiting.
    void retire(Task& self);

    // Marks a parked task to be ended by force the next time it runs, and makes it ready.
    void kill(Task& task);

    void forget(Task& task); // an ended task leaves the rotation
    Task* running() const { return running_; }
    void join_all();

    // The devices the scheduler waits on; none: no input from outside, deadlines are slept to.
    void set_wait_source(WaitSource* source) { source_ = source; }

private:
    bool runnable(const Task& task) const;
    bool deadline_passed(const Task& task) const;
    std::optional<std::chrono::steady_clock::time_point> nearest_deadline() const;
    Task* pick_after(const Task& current) const;
    void hand_to(Task& next);
    void wait_for_baton(Task& self, std::unique_lock<std::mutex>& lock);
    bool park(Task& self, std::function<bool()> ready, std::optional<DWORD> deadline);
    bool run_when_ready(Task& self, std::unique_lock<std::mutex>& lock);
    void wait_for_devices(std::optional<std::chrono::steady_clock::time_point> until,
                          std::unique_lock<std::mutex>& lock);
    void pump();

    const Clock& clock_;
    mutable std::mutex mutex_;
    std::vector<Task*> rotation_;
    std::vector<std::thread> threads_;
    Task* running_ = nullptr;
    Task* host_ = nullptr;
    WaitSource* source_ = nullptr;
};

} // namespace kx::platform
