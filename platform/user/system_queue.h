// The system queue: mouse and keyboard events in the order they happened, each turned into a
// message for the task whose window it is for when that task retrieves it.
#pragma once

#include <win/user.h>

#include <deque>
#include <optional>

namespace kx::platform {

class Task;
struct MessageFilter;

enum class InputKind { mouse_move, button_down, button_up, key_down, key_up };

struct InputEvent {
    InputKind kind;
    POINT point{0, 0}; // screen; mouse events
    WORD key = 0;      // the virtual key: VK_LBUTTON, VK_RBUTTON or VK_MBUTTON for buttons
    DWORD time = 0;
    bool repeat = false; // a key down while the key was down already

    // Where a mouse event goes, found the first time a task looks at it.
    bool resolved = false;
    HWND target;
    int hit = HTNOWHERE;
    UINT message = 0;

    bool is_mouse() const {
        return kind == InputKind::mouse_move || kind == InputKind::button_down ||
               kind == InputKind::button_up;
    }
};

class SystemQueue {
public:
    // Moves that nothing has looked at yet merge into one, as the mouse reports only where it is.
    void push(const InputEvent& event);
    InputEvent* head() { return events_.empty() ? nullptr : &events_.front(); }
    void pop() {
        events_.pop_front();
        ++taken_;
    }
    bool empty() const { return events_.empty(); }
    // How many events have been taken out so far: a reader that let other tasks run can tell
    // whether the head it looked at is still there.
    unsigned long long taken() const { return taken_; }

private:
    std::deque<InputEvent> events_;
    unsigned long long taken_ = 0;
};

SystemQueue& system_queue();

// The one way in for the devices (the host's helpers, a back end's events): the event is
// stamped with the session clock, the asynchronous key state and the cursor follow it at once,
// and it joins the system queue. A button event happens where the cursor is.
void post_input(InputEvent event);

// The message the head of the system queue makes for the task, taken out when `remove` is set.
// Events that turn into no message (a click on a disabled window, a click eaten by activation,
// input nobody takes) are dropped on the way.
std::optional<MSG> take_input(Task& task, const MessageFilter& filter, bool remove);
// Whether the task has input to retrieve, or input waits that nobody has looked at yet.
bool input_waiting_for(const Task& task, const MessageFilter& filter);

// The parts of taking mouse and keyboard input, one file each.
void resolve_mouse(InputEvent& event);
std::optional<MSG> mouse_message(InputEvent& event, bool remove, bool& dropped);
HWND keyboard_target();
MSG key_message(const InputEvent& event);
void apply_key_event(const InputEvent& event); // the key state as of this message

} // namespace kx::platform
