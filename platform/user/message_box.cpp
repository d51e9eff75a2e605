// Message boxes. The box is answered from the host's desk: a queued answer, the handler, or the
// default button of its style. (Drawing it as a modal window comes with the window manager.)
#include "kernel/session_state.h"

#include <cstdio>

using namespace kx::platform;

namespace {

std::vector<int> buttons_of(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int default_answer(UINT style) {
    auto buttons = buttons_of(style);
    std::size_t index = (style & MB_DEFMASK) >> 8;
    return buttons[index < buttons.size() ? index : 0];
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Session& s = session();
    kxhost::MessageBoxRecord record{GetCurrentTask(), owner, caption ? caption : "Error",
                                    text ? text : "", type,  0};
    MessageBoxDesk& desk = s.message_boxes;
    if (!desk.queued_answers.empty()) {
        record.answer = desk.queued_answers.front();
        desk.queued_answers.pop_front();
    } else if (desk.handler) {
        record.answer = desk.handler(record);
    } else {
        record.answer = default_answer(type);
    }
    if (s.options.echo_message_boxes)
        std::fprintf(stderr, "[%s] %s\n", record.caption.c_str(), record.text.c_str());
    desk.records.push_back(record);
    return record.answer;
}

void MessageBeep(UINT) {}
