/*
 * Registers the two hidden window classes and turns their messages into calls on the rest of
 * DDEML. The instance window takes WM_DDE_INITIATE and posted notices; a conversation window takes
 * the other DDE messages and passes them to the client or the server side. Both report their own
 * destruction, so that the records behind them can be removed.
 */
#include "ddeml/ddeml_windows.h"

#include "ddeml/ddeml_state.h"
#include "kernel/session.h"

#include <dde.h>

namespace kx::platform::ddeml {
namespace {

constexpr const char* instance_class = "DDEMLMom";
constexpr const char* conversation_class = "DDEMLConversation";

LRESULT instance_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DDE_INITIATE:
        answer_initiate(window, HWND(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_DDEML_NOTIFY:
        deliver_notice(window, wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_NCDESTROY:
        instance_window_gone(window);
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT conversation_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_DDE_INITIATE itself is left out, as it belongs to the instance window. The message is
    // packed into a MSG so that it can be held back and replayed later. A window without a
    // conversation goes to server_message, which discards the message.
    if (message > WM_DDE_INITIATE && message <= WM_DDE_LAST) {
        const MSG msg{window, message, wParam, lParam, GetMessageTime(), {}};
        if (Conversation* conversation = conversation_of_window(window); conversation && conversation->client)
            client_message(window, msg);
        else
            server_message(window, msg);
        return 0;
    }
    switch (message) {
    case WM_DDEML_RESUME:
        resume_held(window);
        return 0;
    case WM_DESTROY:
        conversation_window_gone(window);
        break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

struct Classes {
    bool registered = false;
};

// Runs before each window is created, but registers once for a session.
void register_classes() {
    bool& registered = session_local<Classes>().registered;
    if (registered)
        return;
    WNDCLASS wc{};
    // A global class can be used by tasks other than the one that registered it, which the single
    // registration depends on.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &instance_procedure;
    wc.lpszClassName = instance_class;
    RegisterClass(&wc);
    wc.lpfnWndProc = &conversation_procedure;
    wc.lpszClassName = conversation_class;
    RegisterClass(&wc);
    registered = true;
}

} // namespace

HWND create_instance_window() {
    register_classes();
    return CreateWindow(instance_class, "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
}

HWND create_conversation_window(HWND instance_window) {
    register_classes();
    return CreateWindow(conversation_class, "", WS_CHILD, 0, 0, 0, 0, instance_window, HMENU(), HINSTANCE(),
                        nullptr);
}

} // namespace kx::platform::ddeml
