// Conversations: making them, ending them from either side, and the messages that reach a side
// which can no longer take them.
#pragma once

#include "ddeml/ddeml_state.h"

namespace kx::platform::ddeml {

// The context of a conversation whose client gave none.
constexpr CONVCONTEXT default_context{sizeof(CONVCONTEXT), 0, 0, CP_WINANSI, 0, 0};

// A new record of one side of a conversation, with its window; null when no window could be made.
Conversation* open_conversation(Instance& instance, bool client);

// Asks every top-level window for the service and topic (0: any); the first server that answers
// becomes the partner. 0 when none answered.
HCONV connect(Instance& instance, ATOM service, ATOM topic, const CONVCONTEXT* context);

// A server's answer to the client's WM_DDE_INITIATE: the first becomes the partner, any later one
// is sent away.
void initiate_answered(Conversation& conversation, HWND server, ATOM service, ATOM topic);

// Ends a conversation on this side: tells the partner (unless it ended it), destroys the window
// and drops the record with what it holds. Callbacks are not called.
void end_conversation(HCONV handle);

// The partner sent WM_DDE_TERMINATE: answer it, fail what waits, tell the callback. A client's
// record stays, terminated, for DdeReconnect; a server's goes.
void partner_terminated(HCONV handle);

// After a message that may call back: one the callback blocked is held first in line, and the
// conversation blocked; after one taken while only one was let through, the conversation blocks.
void after_serving(HCONV handle, const MSG& msg, bool taken);

// Frees what a DDE message carries that nobody will take: its atom and its block.
void discard_message(const MSG& msg);

// Posts a DDE message from one window to another; false (and nothing lost) when it cannot be posted.
bool post_dde(HWND to, UINT message, HWND from, LPARAM lParam);

} // namespace kx::platform::ddeml
