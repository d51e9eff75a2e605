// Task and data-segment calls.
#include "entry_points.h"
#include "kernel/session_state.h"

using namespace kx::platform;

// Outside any task this gives a null handle, where the segment calls below go through
// require_task.
HTASK kx::api::GetCurrentTask() {
    Task* task = current_task();
    return task ? task->handle : HTASK();
}

BOOL kx::api::IsTask(HTASK handle) {
    Task* task = session().tasks.find(handle);
    // An ended task can still be found in the table, so being found is not enough.
    return task && !task->ended;
}

void kx::api::Yield() {
    Task& task = require_task();
    // The condition holds at every check, so the task gives up its turn without waiting for
    // anything.
    session().scheduler.block(task, [] { return true; });
}

WORD kx::api::GetCurrentDataSegment() {
    return require_task().data_segment;
}

WORD kx::api::SetCurrentDataSegment(WORD segment) {
    Task& task = require_task();
    WORD previous = task.data_segment;
    task.data_segment = segment;
    return previous;
}

WORD kx::api::GetStackSegment() {
    return require_task().stack_segment;
}

namespace kx::platform {
Task* find_task(HTASK handle) {
    return session().tasks.find(handle);
}
} // namespace kx::platform
