/*
 * Collects device input in one queue for the session and turns its head into a message when a task
 * asks. post_input updates the key state and cursor at once, then queues the event. take_input
 * looks only at the head: it finds the window, checks that the window belongs to the asking task
 * and passes the filter, and makes the message. An event for another task therefore holds back
 * everything behind it, which keeps input in order across tasks.
 */
#include "user/system_queue.h"

#include "kernel/session_state.h"
#include "kernel/task.h"
#include "user/cursor_state.h"
#include "user/input_state.h"
#include "user/keyboard_state.h"
#include "user/queue.h"
#include "user/window.h"

namespace kx::platform {

// Only the last event can absorb a move. Two moves in a row leave one at the newer point, but
// move, click, move stays three events, so the click keeps its place.
void SystemQueue::push(const InputEvent& event) {
    if (event.kind == InputKind::mouse_move && !events_.empty()) {
        InputEvent& last = events_.back();
        if (last.kind == InputKind::mouse_move && !last.resolved) {
            last = event;
            return;
        }
    }
    events_.push_back(event);
}

SystemQueue& system_queue() {
    return session_local<SystemQueue>();
}

void post_input(InputEvent event) {
    event.time = session().clock.ticks();
    BYTE& key = keyboard_state().async[event.key];
    switch (event.kind) {
    case InputKind::mouse_move:
        event.point = confine_cursor(event.point);
        input_state().cursor = event.point;
        cursor_moved();
        break;
    case InputKind::button_down:
    case InputKind::key_down:
        // Bit 0x80 means down now, and 0x01 stays set after release. From 0x00, a first press
        // gives 0x81 with no repeat, a second finds 0x80 and is a repeat, and the release leaves
        // 0x01.
        event.repeat = key & 0x80;
        key |= 0x81;
        break;
    case InputKind::button_up:
    case InputKind::key_up:
        key &= BYTE(~0x80);
        break;
    }
    if (event.is_mouse())
        event.point = cursor_position();
    system_queue().push(event);
}

namespace {

// The window and message the head makes, without taking it; none when it is to be dropped or
// belongs to no window.
struct Destination {
    HWND window;
    UINT message = 0;
};

// A mouse event is resolved on a copy: hit testing asks windows, of other tasks too, and they may
// take the head meanwhile. None when the head changed so: the caller looks at the new head.
std::optional<Destination> destination_of(SystemQueue& queue, InputEvent& event) {
    // The keyboard target is looked up on each call and not stored in the event. Without a target
    // the window is null, and take_input drops the event.
    if (!event.is_mouse()) {
        HWND target = keyboard_target();
        return Destination{target, target ? key_message(event).message : UINT(0)};
    }
    // A resolved mouse event keeps its target while that window exists; if the window has gone, it
    // is resolved again.
    if (event.resolved && find_window(event.target))
        return Destination{event.target, event.message};
    InputEvent resolving = event;
    event.resolved = true; // no later move merges into it while it is being resolved
    unsigned long long taken = queue.taken();
    resolve_mouse(resolving);
    InputEvent* head = queue.head();
    // The count shows whether the head was popped meanwhile, even if another event has taken its
    // place. The event reference may be dead by now, so it is not touched again.
    if (queue.taken() != taken || !head)
        return std::nullopt;
    *head = resolving;
    return Destination{resolving.target, resolving.message};
}

Task* task_of(HWND window) {
    Window* w = find_window(window);
    return w ? w->task : nullptr;
}

} // namespace

std::optional<MSG> take_input(Task& task, const MessageFilter& filter, bool remove) {
    SystemQueue& queue = system_queue();
    while (InputEvent* event = queue.head()) {
        std::optional<Destination> found = destination_of(queue, *event);
        if (!found)
            continue;
        Destination d = *found;
        if (!(event = queue.head()))
            return std::nullopt;
        Task* owner = task_of(d.window);
        if (!owner) {
            queue.pop(); // nobody's
            continue;
        }
        if (owner != &task)
            return std::nullopt;
        MSG probe{};
        probe.hwnd = d.window;
        probe.message = d.message;
        // A message the filter refuses stays at the head, so later input is not reached either.
        if (!filter.accepts(probe))
            return std::nullopt;
        if (!event->is_mouse()) {
            MSG msg = key_message(*event);
            if (remove) {
                // The key state follows only messages really taken, not peeks. This comes before
                // the pop, which destroys the event.
                apply_key_event(*event);
                queue.pop();
            }
            return msg;
        }
        bool dropped = false;
        // A copy, because the pop below destroys the queued event before mouse_message uses it.
        InputEvent taken = *event;
        if (remove)
            queue.pop();
        auto msg = mouse_message(taken, remove, dropped);
        if (dropped) {
            // A dropped event leaves the queue even on a peek, or the loop would meet it again.
            if (!remove)
                queue.pop();
            continue;
        }
        return msg;
    }
    return std::nullopt;
}

bool input_waiting_for(const Task& task, const MessageFilter& filter) {
    SystemQueue& queue = system_queue();
    InputEvent* event = queue.head();
    if (!event)
        return false;
    // Resolving would ask windows, so that is left to take_input. True here means worth looking,
    // and take_input may still return nothing.
    if (event->is_mouse() && (!event->resolved || !find_window(event->target)))
        return true;
    HWND target = event->is_mouse() ? event->target : keyboard_target();
    Task* owner = task_of(target);
    // Input that belongs to nobody counts as waiting, so that some task calls take_input, which
    // removes it and frees the queue.
    if (!owner)
        return true;
    MSG probe{};
    probe.hwnd = target;
    probe.message = event->is_mouse() ? event->message : key_message(*event).message;
    return owner == &task && filter.accepts(probe);
}

} // namespace kx::platform
