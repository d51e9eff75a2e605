// Programs for the DDEML tests: a server whose answers a test sets, and a client that runs a
// test's steps in a task of its own (a synchronous transaction there can wait for the clock).
#pragma once

#include <kxhost.h>

#include <ddeml.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ddetest {

// What the server "DDESERV" does: it offers the service "Svc" and the topic "Topic".
struct ServerScript {
    std::map<std::string, std::string> items{{"Item", "value"}}; // requests and hot advise data
    WORD poke_answer = DDE_FACK;                                 // also for executes
    bool block = false; // requests, pokes and executes are held back (CBR_BLOCK)
    bool register_name = true;
    DWORD extra_flags = 0; // DdeInitialize's filter flags
};
extern ServerScript server;
extern std::vector<std::string> server_log; // "REQUEST Item", "POKE Item 6:hello\0", ...
extern DWORD server_instance;
extern HTASK server_task;
// Posted to the server's task: WM_USER lets held transactions through, WM_USER + 1 posts advise
// data of every item.
constexpr UINT release_held = 0x0400;
constexpr UINT post_advise = 0x0401;

// The client "DDECLI" runs `client_steps` in its task, then waits for its quit message.
extern std::function<void()> client_steps;

void register_peers(kxhost::Session& session);

// A text with its bytes shown: "6:hello\0".
std::string shown(const BYTE* bytes, DWORD size);

} // namespace ddetest
