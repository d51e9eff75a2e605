// Cooperative tasks on threads: one baton for the whole session, so exactly one task runs at a
// time and control passes only where a task blocks (message retrieval, Yield, inter-task sends).
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kx::platform {

class Task;

// Thrown inside a task that the session ends by force; caught at the top of the task's thread.
struct TaskKilled {};

class Scheduler {
public:
    // The calling thread becomes `task`, which runs from now on (the host task at boot).
    void adopt(Task& task);

    // Starts `body` on a thread of its own as `task`; it first runs when the baton reaches it.
    void spawn(Task& task, std::function<void()> body);

    // Parks the running task until `ready` holds and the baton comes back to it. Other tasks
    // run meanwhile. Throws TaskKilled when the task was ended by force while parked.
    void block(Task& self, std::function<bool()> ready);

    // True when some task other than `self` could run now.
    bool any_ready_except(const Task& self) const;

    // The running task's thread ends: hands the baton on and returns without waiting.
    void retire(Task& self);

    // Marks a parked task to be ended by force the next time it runs, and makes it ready.
    void kill(Task& task);

    void forget(Task& task); // an ended task leaves the rotation
    Task* running() const { return running_; }
    void join_all();

    // Whether the clock can still make a parked task ready when none is (a pending timer).
    void set_wakeup_source(std::function<bool()> source) { wakeup_possible_ = std::move(source); }

private:
    Task* pick_after(const Task& current) const;
    void hand_to(Task& next, std::unique_lock<std::mutex>& lock);
    void wait_for_baton(Task& self, std::unique_lock<std::mutex>& lock);
    void wait_until_something_is_ready(Task& self, std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::vector<Task*> rotation_;
    std::vector<std::thread> threads_;
    Task* running_ = nullptr;
    std::function<bool()> wakeup_possible_ = [] { return false; };
};

} // namespace kx::platform
