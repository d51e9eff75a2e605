// DDEML's hidden windows: one for each instance (a top-level window, which WM_DDE_INITIATE reaches)
// and one for each side of a conversation (a child of its instance's window). Their procedures run
// in the task that owns them, inside its message retrieval.
#pragma once

#include <win/user.h>

namespace kx::platform::ddeml {

// DDEML's own messages to its windows.
constexpr UINT WM_DDEML_NOTIFY = 0x0700; // instance window: wParam a type, lParam MAKELONG(hsz1, hsz2)
constexpr UINT WM_DDEML_RESUME = 0x0701; // conversation window: take the messages held back

HWND create_instance_window();
HWND create_conversation_window(HWND instance_window);

// What the procedures hand on.
void answer_initiate(HWND instance_window, HWND client, ATOM service, ATOM topic); // server.cpp
void deliver_notice(HWND instance_window, UINT type, ATOM hsz1, ATOM hsz2);        // instances.cpp
void instance_window_gone(HWND instance_window);                                   // instances.cpp
void client_message(HWND window, const MSG& msg);                                  // client.cpp
void server_message(HWND window, const MSG& msg);                                  // server.cpp
void resume_held(HWND window);                                                     // server.cpp
void conversation_window_gone(HWND window);                                        // conversations.cpp

} // namespace kx::platform::ddeml
