#include "kernel/scheduler.h"

#include "kernel/task.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace kx::platform {
namespace {
[[gnu::tls_model("initial-exec")]] constinit thread_local Task* this_thread_task = nullptr;
}

Task* current_task() {
    return this_thread_task;
}

void Scheduler::adopt(Task& task) {
    std::lock_guard lock(mutex_);
    rotation_.push_back(&task);
    task.started = true;
    running_ = &task;
    this_thread_task = &task;
}

void Scheduler::spawn(Task& task, std::function<void()> body) {
    std::unique_lock lock(mutex_);
    rotation_.push_back(&task);
    task.ready = [] { return true; };
    threads_.emplace_back([this, &task, body = std::move(body)] {
        this_thread_task = &task;
        {
            std::unique_lock inner(mutex_);
            wait_for_baton(task, inner);
        }
        task.started = true;
        body();
    });
}

void Scheduler::wait_for_baton(Task& self, std::unique_lock<std::mutex>& lock) {
    self.wake.wait(lock, [&] { return running_ == &self; });
}

Task* Scheduler::pick_after(const Task& current) const {
    auto at = std::find(rotation_.begin(), rotation_.end(), &current);
    std::size_t start = at == rotation_.end() ? 0 : std::size_t(at - rotation_.begin()) + 1;
    for (std::size_t i = 0; i < rotation_.size(); ++i) {
        Task* candidate = rotation_[(start + i) % rotation_.size()];
        if (candidate != &current && !candidate->ended && candidate->ready && candidate->ready())
            return candidate;
    }
    return nullptr;
}

bool Scheduler::any_ready_except(const Task& self) const {
    return std::any_of(rotation_.begin(), rotation_.end(), [&](Task* t) {
        return t != &self && !t->ended && t->ready && t->ready() && !t->is_idle_waiter;
    });
}

void Scheduler::hand_to(Task& next, std::unique_lock<std::mutex>&) {
    running_ = &next;
    next.wake.notify_one();
}

void Scheduler::wait_until_something_is_ready(Task& self, std::unique_lock<std::mutex>& lock) {
    // Nothing can run: only the clock can change that.
    for (;;) {
        if (self.ready())
            return;
        if (Task* next = pick_after(self)) {
            hand_to(*next, lock);
            wait_for_baton(self, lock);
            return;
        }
        if (!wakeup_possible_()) {
            std::fprintf(stderr, "kxplatform: every task of the session waits and nothing can wake them\n");
            std::abort();
        }
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lock.lock();
    }
}

void Scheduler::block(Task& self, std::function<bool()> ready) {
    std::unique_lock lock(mutex_);
    self.ready = std::move(ready);
    if (Task* next = pick_after(self)) {
        hand_to(*next, lock);
        wait_for_baton(self, lock);
    } else {
        wait_until_something_is_ready(self, lock);
    }
    self.ready = nullptr;
    if (self.killed)
        throw TaskKilled{};
}

void Scheduler::retire(Task& self) {
    std::unique_lock lock(mutex_);
    self.ended = true;
    self.ready = nullptr;
    if (Task* next = pick_after(self))
        hand_to(*next, lock);
    else
        running_ = nullptr;
}

void Scheduler::kill(Task& task) {
    std::lock_guard lock(mutex_);
    task.killed = true;
    task.ready = [] { return true; };
}

void Scheduler::forget(Task& task) {
    std::lock_guard lock(mutex_);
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
