// USER's own state of each task: its message queue and the sends from other tasks it is handling.
// Made when a task first needs it, dropped when the task ends.
#pragma once

#include "user/queue.h"

namespace kx::platform {

class Session;
class Task;

struct TaskMessages {
    MessageQueue queue;
    int incoming_send_depth = 0; // > 0 while a message sent from another task is being handled
};

TaskMessages& task_messages(const Task& task);
MessageQueue& task_queue(const Task& task);

// Gives the kernel USER's part of a task's end (its windows go, sends waiting for it are
// answered) and of the session's end (every task is asked to quit).
void attach_user(Session& session);

} // namespace kx::platform
