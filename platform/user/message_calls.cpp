// Message retrieval, posting, sending and dispatch.
#include "kernel/session_state.h"
#include "user/input_state.h"
#include "user/keyboard_translation.h"
#include "user/painting.h"
#include "user/system_queue.h"
#include "user/task_messages.h"
#include "user/timers.h"
#include "user/wait_for_input.h"

using namespace kx::platform;

namespace {

// Handles every message that other tasks have sent to this one.
void receive_sent_messages(Task& task) {
    TaskMessages& messages = task_messages(task);
    auto& incoming = messages.queue.incoming();
    while (!incoming.empty()) {
        std::shared_ptr<SentMessage> sent = incoming.front();
        incoming.pop_front();
        ++messages.incoming_send_depth;
        Window* window = find_window(sent->window);
        sent->result = window ? call_window(*window, sent->message, sent->wParam, sent->lParam) : 0;
        --messages.incoming_send_depth;
        sent->done = true;
    }
}

bool admits_paint(const MessageFilter& filter) {
    MessageFilter range{HWND(), filter.first, filter.last};
    MSG paint{};
    paint.message = WM_PAINT;
    MSG icon = paint;
    icon.message = WM_PAINTICON;
    return range.accepts(paint) || range.accepts(icon);
}

// WM_PAINT is made, never posted, when nothing else waits: for the first window of the task that
// needs painting. A window that needs only its frame drawn gets WM_NCPAINT here and no WM_PAINT.
std::optional<MSG> take_paint(Task& task, const MessageFilter& filter) {
    if (!admits_paint(filter))
        return std::nullopt;
    while (Window* w = window_to_paint(task, filter.window)) {
        if (w->update.empty()) {
            paint_frame_if_pending(w->handle);
            continue;
        }
        MSG msg{};
        msg.hwnd = w->handle;
        msg.message = paint_message_of(*w);
        msg.wParam = msg.message == WM_PAINTICON;
        msg.time = session().clock.ticks();
        msg.pt = cursor_position();
        MessageFilter range{HWND(), filter.first, filter.last};
        if (range.accepts(msg))
            return msg;
        return std::nullopt;
    }
    return std::nullopt;
}

// A message waits for the task: posted, input, painting, or a timer's tick.
bool has_message(Task& task, const MessageFilter& filter) {
    return task_queue(task).has_message(filter) || input_waiting_for(task, filter) ||
           (admits_paint(filter) && window_to_paint(task, filter.window)) || timer_due(task, filter);
}

bool has_work(Task& task, const MessageFilter& filter) {
    return !task_queue(task).incoming().empty() || has_message(task, filter);
}

// Parks the task until it has work, or until the time of its next timer (the platform's own
// timers included) or `deadline`, whichever comes first; false when a time came first.
bool park(Task& task, const MessageFilter& filter, std::optional<DWORD> deadline = std::nullopt) {
    std::optional<DWORD> wake = next_timer_deadline(task);
    if (deadline && (!wake || DWORD(*deadline - *wake) >= 0x80000000u))
        wake = deadline;
    auto ready = [&] { return has_work(task, filter); };
    if (!wake) {
        session().scheduler.block(task, ready);
        return true;
    }
    return session().scheduler.block(task, ready, *wake);
}

// Sent messages are handled first; then come posted messages, input, painting and timers.
std::optional<MSG> retrieve(Task& task, const MessageFilter& filter, bool remove) {
    receive_sent_messages(task);
    run_platform_timers(task);
    MessageQueue& queue = task_queue(task);
    auto msg = queue.take(filter, remove);
    if (!msg)
        msg = take_input(task, filter, remove);
    if (!msg)
        msg = take_paint(task, filter);
    if (!msg)
        msg = take_timer(task, filter, remove);
    if (msg)
        queue.last_retrieved = *msg;
    return msg;
}

// Parks the task until a message waits for it or the deadline comes (false), handling the messages
// other tasks send to it meanwhile.
bool wait_for_message(Task& task, std::optional<DWORD> deadline) {
    const MessageFilter any{HWND(), 0, 0};
    receive_sent_messages(task);
    run_platform_timers(task);
    while (!has_message(task, any)) {
        if (deadline && session().clock.has_reached(*deadline))
            return false;
        park(task, any, deadline);
        receive_sent_messages(task);
        run_platform_timers(task);
    }
    return true;
}

MSG make_message(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = session().clock.ticks();
    msg.pt = cursor_position();
    return msg;
}

} // namespace

BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    Task& task = require_task();
    MessageFilter filter{window, filterMin, filterMax};
    for (;;) {
        if (auto found = retrieve(task, filter, true)) {
            if (msg)
                *msg = *found;
            return found->message != WM_QUIT;
        }
        park(task, filter);
    }
}

BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    Task& task = require_task();
    MessageFilter filter{window, filterMin, filterMax};
    auto found = retrieve(task, filter, removeFlags & PM_REMOVE);
    if (!found && !(removeFlags & PM_NOYIELD)) {
        session().scheduler.block(task, [] { return true; });
        found = retrieve(task, filter, removeFlags & PM_REMOVE);
    }
    if (found && msg)
        *msg = *found;
    return found.has_value();
}

void WaitMessage() {
    wait_for_message(require_task(), std::nullopt);
}

DWORD MsgWaitForMultipleObjects(DWORD nCount, const HANDLE*, BOOL, DWORD dwMilliseconds, DWORD) {
    if (nCount)
        return WAIT_FAILED;
    Task& task = require_task();
    const bool waited = dwMilliseconds == INFINITE ? wait_for_message(task, std::nullopt)
                                                   : wait_for_message(task, GetTickCount() + dwMilliseconds);
    return waited ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

namespace kx::platform {
bool wait_for_input_until(DWORD deadline) {
    return wait_for_message(require_task(), deadline);
}
} // namespace kx::platform

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Task* target = nullptr;
    if (!window) {
        target = &require_task();
    } else if (Window* w = find_window(window)) {
        target = w->task;
    }
    if (!target || target->ended)
        return FALSE;
    task_queue(*target).post(make_message(window, message, wParam, lParam));
    return TRUE;
}

BOOL PostAppMessage(HTASK handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Task* target = find_task(handle);
    if (!target || target->ended)
        return FALSE;
    task_queue(*target).post(make_message(HWND(), message, wParam, lParam));
    return TRUE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* target = find_window(window);
    if (!target)
        return 0;
    Task& self = require_task();
    if (!target->task || target->task == &self)
        return call_window(*target, message, wParam, lParam);
    if (self.killed || target->task->ended)
        return 0;

    // Another task handles it in its own context while this one waits, answering sends to itself.
    // The record is shared: a sender that stops waiting (ended by force, or the session stalled)
    // leaves it to a receiver that may be handling it still.
    auto sent = std::make_shared<SentMessage>(SentMessage{window, message, wParam, lParam});
    Task& receiver = *target->task;
    task_queue(receiver).incoming().push_back(sent);
    auto withdraw = [&] { std::erase(task_queue(receiver).incoming(), sent); };
    try {
        while (!sent->done) {
            session().scheduler.block(self,
                                      [&] { return sent->done || !task_queue(self).incoming().empty(); });
            receive_sent_messages(self);
        }
    } catch (TaskKilled&) {
        withdraw();
        if (!window_manager().is_ending(self))
            throw;
        return 0; // the task is being ended while its windows go: it waits for nobody
    } catch (...) {
        withdraw();
        throw;
    }
    return sent->result;
}

BOOL InSendMessage() {
    return task_messages(require_task()).incoming_send_depth > 0;
}

void PostQuitMessage(int exitCode) {
    task_queue(require_task()).post_quit(exitCode);
}

// The character of a key goes into the queue right after the key, with the key's lParam.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    auto character = character_of_key(msg->wParam);
    if (!character)
        return FALSE;
    MSG translated = *msg;
    translated.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    translated.wParam = *character;
    task_queue(require_task()).post_next(translated);
    return TRUE;
}

LONG DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam && is_timer_procedure(msg->hwnd, msg->wParam, msg->lParam)) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, msg->message, msg->wParam, msg->time);
        return 0;
    }
    Window* window = find_window(msg->hwnd);
    if (!window || window->task != &require_task())
        return 0;
    return static_cast<LONG>(call_window(*window, msg->message, msg->wParam, msg->lParam));
}

DWORD GetMessageTime() {
    return task_queue(require_task()).last_retrieved.time;
}

DWORD GetMessagePos() {
    const POINT& pt = task_queue(require_task()).last_retrieved.pt;
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

BOOL GetInputState() {
    return !system_queue().empty();
}
