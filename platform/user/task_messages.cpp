#include "user/task_messages.h"

#include "kernel/session_state.h"
#include "user/caret.h"
#include "user/clipboard_hooks.h"
#include "user/controls/system_classes.h"
#include "user/message_box_desk.h"
#include "user/timers.h"
#include "user/window.h"

#include <memory>
#include <unordered_map>

namespace kx::platform {
namespace {

struct TaskMessageTable {
    std::unordered_map<const Task*, std::unique_ptr<TaskMessages>> by_task;
};

TaskMessageTable& table() {
    return session_local<TaskMessageTable>();
}

// The task's windows go while it still runs; sends that wait for it are answered 0.
void end_task_messages(Task& task) {
    window_manager().destroy_windows_of(task);
    kill_task_timers(task);
    auto& by_task = table().by_task;
    auto found = by_task.find(&task);
    if (found == by_task.end())
        return;
    for (const auto& pending : found->second->queue.incoming())
        pending->done = true;
    by_task.erase(found);
}

} // namespace

TaskMessages& task_messages(const Task& task) {
    auto& slot = table().by_task[&task];
    if (!slot)
        slot = std::make_unique<TaskMessages>();
    return *slot;
}

MessageQueue& task_queue(const Task& task) {
    return task_messages(task).queue;
}

void attach_user(Session& session) {
    // USER's tables are made at boot, before programs switch the ways memory is served.
    window_manager();
    message_box_desk();
    table();
    make_caret_table();
    make_clipboard_table();
    make_control_tables();
    session.task_hooks.ending = &end_task_messages;
    session.task_hooks.asked_to_quit = [](Task& task) { task_queue(task).post_quit(0); };
}

} // namespace kx::platform
