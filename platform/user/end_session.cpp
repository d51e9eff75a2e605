/*
 * Keeps a session's wish to end and puts the question to its top-level windows. A request only
 * sets a flag; no window hears of it until query_end_session runs.
 */
#include "user/end_session.h"

#include "kernel/session.h"
#include "user/window.h"

#include <vector>

namespace kx::platform {
namespace {

struct EndRequest {
    bool pending = false;
};

} // namespace

void request_end_session() {
    session_local<EndRequest>().pending = true;
}

bool end_session_requested() {
    return session_local<EndRequest>().pending;
}

bool query_end_session() {
    session_local<EndRequest>().pending = false;
    // A copy, because a window may create or destroy others while it answers.
    const std::vector<HWND> top_level = window_manager().desktop().children;
    std::vector<HWND> asked;
    bool ending = true;
    for (HWND window : top_level) {
        if (!IsWindow(window))
            continue;
        // Noted before it answers, so the window that refuses also gets WM_ENDSESSION, with 0.
        asked.push_back(window);
        if (!SendMessage(window, WM_QUERYENDSESSION, 0, 0)) {
            ending = false;
            break;
        }
    }
    for (HWND window : asked)
        SendMessage(window, WM_ENDSESSION, ending, 0);
    return ending;
}

} // namespace kx::platform
