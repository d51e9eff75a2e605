/*
 * Runs the two programs that the tests talk to, each in its own task. The server initializes
 * DDEML, offers its service and topic and pumps messages, while DDEML calls its callback, which
 * logs what arrives and answers from `server`. The client runs the steps a test has set and then
 * pumps messages until it is told to quit. Tests and programs share the globals, so a test fills
 * `server` and `client_steps` before starting a program and reads the log after the tasks have
 * run.
 */
#include "dde_peers.h"

#include <windows.h>

namespace ddetest {

ServerScript server;
std::vector<std::string> server_log;
DWORD server_instance = 0;
HTASK server_task;
std::function<void()> client_steps;

namespace {

// Set in server_main before the name is registered, since the callback compares each connection's
// topic with it.
HSZ topic_handle;

std::string name_of(HSZ hsz) {
    char name[256] = "";
    DdeQueryString(server_instance, hsz, name, sizeof name, CP_WINANSI);
    return name;
}

// The bytes are copied into the text before the access ends, because the pointer is good only
// until then.
std::string data_of(HDDEDATA data) {
    DWORD size = 0;
    const BYTE* bytes = DdeAccessData(data, &size);
    std::string text = shown(bytes, size);
    DdeUnaccessData(data);
    return text;
}

// An unknown item gives a null handle, which the client sees as not processed. The terminator is
// sent too, so "value" travels as 6 bytes.
HDDEDATA answer(HSZ item, UINT format) {
    auto found = server.items.find(name_of(item));
    if (found == server.items.end())
        return HDDEDATA();
    auto bytes = reinterpret_cast<const BYTE*>(found->second.c_str());
    return DdeCreateDataHandle(server_instance, const_cast<BYTE*>(bytes), DWORD(found->second.size() + 1), 0,
                               item, format, 0);
}

// The meaning of the handles depends on the type: for a connection hsz1 is the topic and hsz2 the
// service, for the transactions on an item hsz2 is that item.
HDDEDATA server_callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD, DWORD) {
    switch (type) {
    case XTYP_CONNECT:
        server_log.push_back("CONNECT " + name_of(hsz2) + "|" + name_of(hsz1));
        return HDDEDATA(DdeCmpStringHandles(hsz1, topic_handle) == 0);
    case XTYP_CONNECT_CONFIRM:
        server_log.push_back("CONNECT_CONFIRM");
        return HDDEDATA();
    case XTYP_DISCONNECT:
        server_log.push_back("DISCONNECT");
        return HDDEDATA();
    case XTYP_REQUEST:
        server_log.push_back("REQUEST " + name_of(hsz2));
        // CBR_BLOCK makes DDEML hold the transaction and offer it again once callbacks are
        // enabled, so it is logged a second time.
        return server.block ? CBR_BLOCK : answer(hsz2, format);
    case XTYP_POKE:
        server_log.push_back("POKE " + name_of(hsz2) + " " + data_of(data));
        return server.block ? CBR_BLOCK : HDDEDATA(server.poke_answer);
    case XTYP_EXECUTE:
        server_log.push_back("EXECUTE " + data_of(data));
        return server.block ? CBR_BLOCK : HDDEDATA(server.poke_answer);
    case XTYP_ADVSTART:
        server_log.push_back("ADVSTART " + name_of(hsz2));
        return HDDEDATA(server.items.count(name_of(hsz2)) != 0);
    case XTYP_ADVREQ:
        return answer(hsz2, format);
    case XTYP_ADVSTOP:
        server_log.push_back("ADVSTOP " + name_of(hsz2));
        return HDDEDATA();
    default:
        return HDDEDATA();
    }
}

int PASCAL server_main(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Zero asks DDEML for a new instance. The variable may still hold the one of an earlier run.
    server_instance = 0;
    server_task = GetCurrentTask();
    if (DdeInitialize(&server_instance, &server_callback, server.extra_flags, 0))
        return 1;
    HSZ service = DdeCreateStringHandle(server_instance, "Svc", CP_WINANSI);
    topic_handle = DdeCreateStringHandle(server_instance, "Topic", CP_WINANSI);
    if (server.register_name)
        DdeNameService(server_instance, service, HSZ(), DNS_REGISTER);
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        if (msg.message == release_held)
            DdeEnableCallback(server_instance, HCONV(), EC_ENABLEALL);
        // Null handles stand for all topics and items, so each active link gets its data or
        // notice.
        if (msg.message == post_advise)
            DdePostAdvise(server_instance, HSZ(), HSZ());
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // Reached after WM_QUIT. This ends the open conversations and tells the partners.
    DdeUninitialize(server_instance);
    return int(msg.wParam);
}

int PASCAL client_main(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (client_steps)
        client_steps();
    MSG msg;
    while (GetMessage(&msg, HWND(), 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}

} // namespace

std::string shown(const BYTE* bytes, DWORD size) {
    std::string text = std::to_string(size) + ":";
    // A zero byte appears as a backslash and the digit 0, so a terminator is visible and counted:
    // "hi" with its terminator gives "3:hi\0".
    for (DWORD i = 0; i < size; ++i)
        text += bytes[i] ? std::string(1, char(bytes[i])) : std::string("\\0");
    return text;
}

void register_peers(kxhost::Session& session) {
    session.register_program({.name = "DDESERV", .win_main = &server_main});
    session.register_program({.name = "DDECLI", .win_main = &client_main});
}

} // namespace ddetest
