// The timers of a session: window timers, window-less timers with or without a procedure, and the
// platform's own (the caret's blinking). WM_TIMER is made, never posted: when nothing else waits
// for the task, for the first of its timers whose time has come, so at most one is pending per
// timer and ticks missed while the task was busy are not made up for. Times are the session
// clock's.
#pragma once

#include "user/queue.h"

#include <functional>
#include <optional>

namespace kx::platform {

class Task;

// The tick of a timer, for the task that retrieves messages; taken out (and the timer's next
// time set) when `remove` is set.
std::optional<MSG> take_timer(Task& task, const MessageFilter& filter, bool remove);
bool timer_due(const Task& task, const MessageFilter& filter);
// Whether a tick names a live timer with that procedure: only such a tick is given to the procedure.
bool is_timer_procedure(HWND window, WPARAM id, LPARAM proc);
// When the task's next timer (its own or the platform's) comes; none without timers.
std::optional<DWORD> next_timer_deadline(const Task& task);

// The platform's own timers run an action in the task, at message retrieval, and give no message.
// They do not count against the session's limit.
WORD set_platform_timer(Task& task, UINT interval, std::function<void()> action);
void kill_platform_timer(WORD id);
void run_platform_timers(Task& task);

// Windows and tasks that go take their timers with them.
void kill_window_timers(HWND window);
void kill_task_timers(const Task& task);

// How many timers the applications of the session may have at once.
void set_timer_limit(int limit);

} // namespace kx::platform
