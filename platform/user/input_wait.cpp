#include "user/input_wait.h"

#include "kernel/session_state.h"
#include "user/queue.h"
#include "user/system_queue.h"
#include "user/task_messages.h"

namespace kx::platform {
namespace {

// Tasks parked with a deadline: the clock alone can make one of them ready.
struct DeadlineWaiters {
    int count = 0;
    bool source_installed = false;
};

bool has_input(Task& task) {
    MessageFilter any{HWND(), 0, 0};
    MessageQueue& queue = task_queue(task);
    return !queue.incoming().empty() || queue.has_message(any) || input_waiting_for(task, any);
}

} // namespace

bool clock_reached(DWORD deadline) {
    return static_cast<LONG>(session().clock.ticks() - deadline) >= 0;
}

bool wait_for_input_until(DWORD deadline) {
    Task& task = require_task();
    if (&task == session().host || has_input(task))
        return has_input(task);
    auto& waiters = session_local<DeadlineWaiters>();
    if (!waiters.source_installed) {
        waiters.source_installed = true;
        // Only the real clock moves by itself; the virtual one waits for the host.
        session().scheduler.set_wakeup_source(
            [] { return !session().clock.is_virtual() && session_local<DeadlineWaiters>().count > 0; });
    }
    ++waiters.count;
    try {
        session().scheduler.block(task, [&] { return has_input(task) || clock_reached(deadline); });
    } catch (...) {
        --session_local<DeadlineWaiters>().count;
        throw;
    }
    --session_local<DeadlineWaiters>().count;
    return has_input(task);
}

} // namespace kx::platform
