/*
 * Keeps one task at work at a time by passing a baton, `running_`, that changes hands under
 * `mutex_`. A task that must wait enters through `park`, which stores its readiness test;
 * `run_when_ready` then hands the baton to the next runnable task in the rotation or, keeping it,
 * waits for devices and deadlines. Readiness tests run with `mutex_` held, often on another task's
 * thread, so they must not call a method that locks it. `adopt` has to come before tasks park,
 * because the host receives the baton when nothing else can run.
 */
#include "kernel/scheduler.h"

#include "kernel/clock.h"
#include "kernel/task.h"
#include "kernel/wait_source.h"

#include <kxhost.h>

#include <algorithm>

namespace kx::platform {
namespace {

[[gnu::tls_model("initial-exec")]] constinit thread_local Task* this_thread_task = nullptr;

using TimePoint = std::chrono::steady_clock::time_point;

} // namespace

Task* current_task() {
    return this_thread_task;
}

void Scheduler::adopt(Task& task) {
    std::lock_guard lock(mutex_);
    rotation_.push_back(&task);
    task.started = true;
    running_ = &task;
    host_ = &task;
    this_thread_task = &task;
}

void Scheduler::spawn(Task& task, std::function<void()> body) {
    std::unique_lock lock(mutex_);
    rotation_.push_back(&task);
    task.ready = [] { return true; };
    threads_.emplace_back([this, &task, body = std::move(body)] {
        this_thread_task = &task;
        {
            // The lock ends with this block, because `body` locks the same non-recursive mutex
            // whenever it parks.
            std::unique_lock inner(mutex_);
            wait_for_baton(task, inner);
        }
        task.started = true;
        body();
    });
}

void Scheduler::wait_for_baton(Task& self, std::unique_lock<std::mutex>& lock) {
    // Testing `running_` under the lock covers a baton handed over before the wait began, as well
    // as spurious wake-ups.
    self.wake.wait(lock, [&] { return running_ == &self; });
}

bool Scheduler::deadline_passed(const Task& task) const {
    return task.deadline && clock_.has_reached(*task.deadline);
}

bool Scheduler::runnable(const Task& task) const {
    return !task.ended && task.ready && (task.ready() || deadline_passed(task));
}

// The nearest deadline of a parked task that the clock reaches by itself: none under the virtual
// clock, which only the host moves.
std::optional<TimePoint> Scheduler::nearest_deadline() const {
    if (clock_.is_virtual())
        return std::nullopt;
    std::optional<TimePoint> nearest;
    const TimePoint now = std::chrono::steady_clock::now();
    const DWORD ticks = clock_.ticks();
    for (const Task* task : rotation_) {
        if (task->ended || !task->ready || !task->deadline)
            continue;
        // For a deadline that lies ahead, the DWORD difference holds across the wrap of the tick
        // count: deadline 0x10 at tick 0xFFFFFFF0 gives 0x20, so 32 ms.
        TimePoint at = now + std::chrono::milliseconds(DWORD(*task->deadline - ticks));
        if (!nearest || at < *nearest)
            nearest = at;
    }
    return nearest;
}

Task* Scheduler::pick_after(const Task& current) const {
    auto at = std::find(rotation_.begin(), rotation_.end(), &current);
    // The search starts behind `current` and wraps: with A, B, C in the rotation and B current, it
    // tries C, then A. When `current` is not in the rotation, it starts at 0.
    std::size_t start = at == rotation_.end() ? 0 : std::size_t(at - rotation_.begin()) + 1;
    for (std::size_t i = 0; i < rotation_.size(); ++i) {
        Task* candidate = rotation_[(start + i) % rotation_.size()];
        if (candidate != &current && runnable(*candidate))
            return candidate;
    }
    return nullptr;
}

// Takes no lock, because the readiness test in `Session::shut_down` calls it while the scheduler
// already holds `mutex_`.
bool Scheduler::any_ready_except(const Task& self) const {
    return std::any_of(rotation_.begin(), rotation_.end(),
                       [&](Task* t) { return t != &self && !t->is_idle_waiter && runnable(*t); });
}

void Scheduler::hand_to(Task& next) {
    running_ = &next;
    next.wake.notify_one();
}

void Scheduler::pump() {
    if (source_)
        source_->pump();
}

void Scheduler::wait_for_devices(std::optional<TimePoint> until, std::unique_lock<std::mutex>& lock) {
    lock.unlock();
    if (source_)
        source_->wait(until);
    else if (until)
        std::this_thread::sleep_until(*until);
    pump();
    lock.lock();
}

// The other tasks that can run take their turns first; then, until `self` may run, the scheduler
// waits for the devices and the clock. A task that finds that nothing can wake the session hands
// the baton to the host, which reports it: false.
bool Scheduler::run_when_ready(Task& self, std::unique_lock<std::mutex>& lock) {
    for (;;) {
        // Others go first even when `self` is ready already, so parking with a test that holds at
        // once amounts to a yield.
        if (Task* next = pick_after(self)) {
            hand_to(*next);
            wait_for_baton(self, lock);
            if (runnable(self))
                return true;
            continue;
        }
        if (runnable(self))
            return true;
        std::optional<TimePoint> until = nearest_deadline();
        if (!until && !(source_ && source_->takes_outside_input())) {
            if (&self == host_)
                return false;
            // The host gets the baton although its own test fails: it loops, finds no candidate
            // and no deadline either, and returns false from its own call.
            hand_to(*host_);
            wait_for_baton(self, lock);
            continue;
        }
        wait_for_devices(until, lock);
    }
}

void Scheduler::block(Task& self, std::function<bool()> ready) {
    park(self, std::move(ready), std::nullopt);
}

bool Scheduler::block(Task& self, std::function<bool()> ready, DWORD deadline) {
    return park(self, std::move(ready), deadline);
}

bool Scheduler::park(Task& self, std::function<bool()> ready, std::optional<DWORD> deadline) {
    pump();
    std::unique_lock lock(mutex_);
    self.ready = std::move(ready);
    self.deadline = deadline;
    const bool woken = run_when_ready(self, lock);
    // Asked again because `run_when_ready` also returns true for a passed deadline alone.
    const bool held = woken && self.ready();
    self.ready = nullptr;
    self.deadline.reset();
    if (self.killed)
        throw TaskKilled{};
    if (!woken)
        throw kxhost::SessionStalled("every task of the session waits and nothing can wake them");
    return held;
}

void Scheduler::retire(Task& self) {
    std::unique_lock lock(mutex_);
    self.ended = true;
    self.ready = nullptr;
    if (Task* next = pick_after(self))
        hand_to(*next);
    else if (host_ && host_ != &self && !host_->ended)
        hand_to(*host_); // it waits for the devices, or reports that nothing can wake the session
    else
        running_ = nullptr;
}

void Scheduler::kill(Task& task) {
    std::lock_guard lock(mutex_);
    task.killed = true;
    task.ready = [] { return true; };
    task.deadline.reset();
}

void Scheduler::forget(Task& task) {
    std::lock_guard lock(mutex_);
    // The rotation holds plain pointers that the searches follow, so a task has to leave it before
    // it is destroyed.
    std::erase(rotation_, &task);
}

void Scheduler::join_all() {
    for (auto& thread : threads_)
        if (thread.joinable())
            thread.join();
    threads_.clear();
    this_thread_task = nullptr; // the host's task ends with the session
}

} // namespace kx::platform
