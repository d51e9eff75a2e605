// MessageBox. Every box is recorded on the host's desk. Boxes are answered by the desk (a queued
// answer, else the handler); shown on the screen, a box the desk does not answer waits in its own
// modal loop for the mouse or keyboard; not shown, it takes the default button of its style.
#include "kernel/session_state.h"
#include "user/message_box_desk.h"
#include "user/message_box_window.h"
#include "user/window_tree.h"

#include <kxhost_input.h>
#include <kxhost_memory.h>

#include <cstdio>
#include <optional>

using namespace kx::platform;

namespace {

std::optional<int> desk_answer(MessageBoxDesk& desk, const kxhost::MessageBoxRecord& record) {
    if (!desk.queued_answers.empty()) {
        int answer = desk.queued_answers.front();
        desk.queued_answers.pop_front();
        return answer;
    }
    if (desk.handler)
        return desk.handler(record);
    return std::nullopt;
}

// The windows a box keeps from input while it is up: its owner's top-level window, or for a
// task-modal box without owner every top-level window of the task.
std::vector<HWND> windows_to_disable(HWND owner, UINT style) {
    std::vector<HWND> result;
    if (Window* w = find_window(owner)) {
        result.push_back(top_level_of(*w).handle);
    } else if (style & MB_TASKMODAL) {
        Task& self = require_task();
        for (HWND h : window_manager().desktop().children)
            if (Window* top = find_window(h); top && top->task == &self)
                result.push_back(h);
    }
    std::erase_if(result, [](HWND h) { return !IsWindowEnabled(h); });
    return result;
}

int run_message_box(HWND owner, const kxhost::MessageBoxRecord& record, MessageBoxDesk& desk) {
    register_message_box_class();
    MessageBoxState state;
    state.text = record.text;
    state.style = record.style;
    HWND box = create_message_box(owner, record.caption, state);
    if (!box)
        return desk_answer(desk, record).value_or(default_answer(record.style));
    std::vector<HWND> disabled = windows_to_disable(owner, record.style);
    for (HWND h : disabled)
        EnableWindow(h, FALSE);
    ShowWindow(box, SW_SHOWNORMAL);
    UpdateWindow(box);

    int answer = desk_answer(desk, record).value_or(0);
    if (!answer && &require_task() == session().host)
        answer = default_answer(record.style); // the host cannot wait for itself
    MSG msg;
    while (!answer && !state.answer && IsWindow(box)) {
        if (!GetMessage(&msg, HWND(), 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (!answer)
        answer = state.answer ? state.answer : default_answer(record.style);
    for (HWND h : disabled)
        EnableWindow(h, TRUE);
    DestroyWindow(box);
    return answer;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Session& s = session();
    kxhost::MessageBoxRecord record{GetCurrentTask(), owner, caption ? caption : "Error",
                                    text ? text : "", type,  0};
    MessageBoxDesk& desk = message_box_desk();
    if (desk.on_screen)
        record.answer = run_message_box(owner, record, desk);
    else
        record.answer = desk_answer(desk, record).value_or(default_answer(type));
    if (s.options.echo_message_boxes)
        std::fprintf(stderr, "[%s] %s\n", record.caption.c_str(), record.text.c_str());
    kxhost::PlatformBookkeeping bookkeeping;
    desk.records.push_back(record);
    return record.answer;
}

void MessageBeep(UINT) {}

namespace kx::platform {
MessageBoxDesk& message_box_desk() {
    return session_local<MessageBoxDesk>();
}
} // namespace kx::platform

namespace kxhost {

void show_message_boxes(bool on) {
    message_box_desk().on_screen = on;
}

} // namespace kxhost
