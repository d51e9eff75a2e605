/*
 * Holds all timers of the session in one vector and works out on demand which are due; nothing
 * runs in the background. Application timers become WM_TIMER messages through take_timer, while
 * platform timers run their action through run_platform_timers. A non-empty action is what tells
 * the two kinds apart. Pointers to timers point into the vector, so they are good only until a
 * timer is added or erased.
 */
#include "user/timers.h"

#include "kernel/session_state.h"
#include "user/input_state.h"
#include "user/window.h"

#include <algorithm>
#include <vector>

namespace kx::platform {
namespace {

struct Timer {
    Task* task; // whose queue the ticks come to
    HWND window;
    WORD id; // the window's identifier, or the one the system gave a window-less timer
    UINT interval;
    TIMERPROC proc;
    DWORD due;
    std::function<void()> action; // the platform's own timers
};

// System identifiers of window-less timers lie apart from those applications give their windows'.
constexpr WORD first_system_id = 0x4000;
constexpr WORD last_system_id = 0x7FFF;

struct TimerTable {
    std::vector<Timer> timers;
    int limit = session_options().max_timers;
    WORD next_system_id = first_system_id;

    int applications_timers() const {
        return int(std::count_if(timers.begin(), timers.end(), [](const Timer& t) { return !t.action; }));
    }
    // Hands out identifiers in turn, going from 0x7FFF back to 0x4000 and skipping those in use.
    // Platform timers have no window either, so they share this range with window-less application
    // timers.
    WORD system_id() {
        for (;;) {
            WORD id = next_system_id;
            next_system_id = id == last_system_id ? first_system_id : WORD(id + 1);
            if (std::none_of(timers.begin(), timers.end(),
                             [&](const Timer& t) { return !t.window && t.id == id; }))
                return id;
        }
    }
};

TimerTable& timer_table() {
    return session_local<TimerTable>();
}

DWORD now() {
    return session().clock.ticks();
}

bool has_come(const Timer& timer) {
    return session().clock.has_reached(timer.due);
}

MSG tick_of(const Timer& timer) {
    MSG msg{};
    msg.hwnd = timer.window;
    msg.message = WM_TIMER;
    msg.wParam = timer.id;
    msg.lParam = reinterpret_cast<LPARAM>(timer.proc);
    msg.time = now();
    msg.pt = cursor_position();
    return msg;
}

// The task's application timer that is due and that the filter takes, the longest due first.
Timer* due_timer(const Task& task, const MessageFilter& filter) {
    Timer* found = nullptr;
    for (Timer& timer : timer_table().timers) {
        if (timer.task != &task || timer.action || !has_come(timer) || !filter.accepts(tick_of(timer)))
            continue;
        // Compares times across the wrap of the 32-bit clock: a difference of 0x80000000 or more
        // means earlier. For 100 against 250 it is 0xFFFFFF6A, so 100 wins; 0xFFFFFFF0 likewise
        // comes before 0x10. On a tie the timer nearer the front stays.
        if (!found || DWORD(timer.due - found->due) >= 0x80000000u)
            found = &timer;
    }
    return found;
}

// Passes over platform timers, so SetTimer and KillTimer cannot touch them even with a matching
// identifier.
Timer* find_timer(HWND window, WORD id) {
    auto& timers = timer_table().timers;
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return !t.action && t.window == window && t.id == id; });
    return found == timers.end() ? nullptr : &*found;
}

// With an interval of 0 a timer would be due again at the very moment it was taken.
UINT at_least_one(UINT interval) {
    return std::max<UINT>(interval, 1);
}

} // namespace

std::optional<MSG> take_timer(Task& task, const MessageFilter& filter, bool remove) {
    Timer* timer = due_timer(task, filter);
    if (!timer)
        return std::nullopt;
    MSG msg = tick_of(*timer);
    // Counted from now, not from the old due time. With an interval of 100 and a due time of 1000,
    // a tick taken at 1350 sets 1450, giving one tick instead of four.
    if (remove)
        timer->due = now() + timer->interval;
    return msg;
}

bool timer_due(const Task& task, const MessageFilter& filter) {
    return due_timer(task, filter) != nullptr;
}

// A tick retrieved before its timer was killed or given another procedure no longer matches.
bool is_timer_procedure(HWND window, WPARAM id, LPARAM proc) {
    const Timer* timer = find_timer(window, static_cast<WORD>(id));
    return timer && timer->proc && reinterpret_cast<LPARAM>(timer->proc) == proc;
}

// The result may already lie in the past when a timer is overdue.
std::optional<DWORD> next_timer_deadline(const Task& task) {
    std::optional<DWORD> next;
    for (const Timer& timer : timer_table().timers)
        if (timer.task == &task && (!next || DWORD(timer.due - *next) >= 0x80000000u))
            next = timer.due;
    return next;
}

// The action must not be empty, or the timer would be treated as an application's.
WORD set_platform_timer(Task& task, UINT interval, std::function<void()> action) {
    TimerTable& table = timer_table();
    WORD id = table.system_id();
    interval = at_least_one(interval);
    table.timers.push_back(Timer{&task, HWND(), id, interval, nullptr, now() + interval, std::move(action)});
    return id;
}

void kill_platform_timer(WORD id) {
    std::erase_if(timer_table().timers, [&](const Timer& t) { return t.action && t.id == id; });
}

void run_platform_timers(Task& task) {
    // Identifiers are collected first because an action may add or erase timers, which would upset
    // a walk over the vector. Each is looked up again, so a timer killed by an earlier action is
    // skipped.
    std::vector<WORD> due;
    for (const Timer& timer : timer_table().timers)
        if (timer.task == &task && timer.action && has_come(timer))
            due.push_back(timer.id);
    for (WORD id : due) {
        auto& timers = timer_table().timers;
        auto found = std::find_if(timers.begin(), timers.end(),
                                  [&](const Timer& t) { return t.action && t.id == id; });
        if (found == timers.end())
            continue;
        // Set before the action runs, since found may no longer be valid afterwards.
        found->due = now() + found->interval;
        std::function<void()> action = found->action; // the action may kill its timer
        action();
    }
}

void kill_window_timers(HWND window) {
    // A null window must match nothing: window-less and platform timers all have one and would be
    // erased together.
    std::erase_if(timer_table().timers, [&](const Timer& t) { return window && t.window == window; });
}

void kill_task_timers(const Task& task) {
    std::erase_if(timer_table().timers, [&](const Timer& t) { return t.task == &task; });
}

// Lowering the limit kills no timer; it only makes SetTimer refuse new ones.
void set_timer_limit(int limit) {
    timer_table().limit = std::max(limit, 0);
}

} // namespace kx::platform

using namespace kx::platform;

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC proc) {
    TimerTable& table = timer_table();
    Task* task = &require_task();
    if (window) {
        Window* w = find_window(window);
        if (!w || !w->task)
            return 0;
        // Ticks go to the task that owns the window, which need not be the caller.
        task = w->task;
        // Setting a live timer again restarts it in place, so this works even at the limit.
        if (Timer* existing = find_timer(window, static_cast<WORD>(id))) {
            existing->interval = at_least_one(elapse);
            existing->proc = proc;
            existing->due = now() + existing->interval;
            return id ? id : 1;
        }
    }
    if (table.applications_timers() >= table.limit)
        return 0;
    WORD given = window ? static_cast<WORD>(id) : table.system_id();
    UINT interval = at_least_one(elapse);
    table.timers.push_back(Timer{task, window, given, interval, proc, now() + interval, nullptr});
    // Zero means failure, so a window's timer 0 is reported as 1, though the table keeps 0.
    // Without a window the caller's id is ignored and the system's is returned.
    return window ? (id ? id : 1) : given;
}

BOOL KillTimer(HWND window, UINT id) {
    Timer* timer = find_timer(window, static_cast<WORD>(id));
    if (!timer)
        return FALSE;
    auto& timers = timer_table().timers;
    timers.erase(timers.begin() + (timer - timers.data()));
    return TRUE;
}
