/*
 * Offers a DDE service through DDEML and answers connections, requests and pokes as the settings
 * say. Once start() has registered the service, DDEML calls the static callback, which finds the
 * Server of the current task and hands over to serve(). While answers are held back, serve()
 * blocks the transaction, and DDEML delivers it again after answer_waiting() has enabled
 * callbacks.
 */
#include "server.h"

#include <map>
#include <vector>

namespace quorant {
namespace {

// DDEML callbacks carry no pointer of their own: the server of each running copy, by its task.
std::map<HTASK, Server*> servers;

} // namespace

Server::Server(const Settings& settings, ScriptLog& log, HWND window)
    : settings_(settings), log_(log), window_(window), answering_(settings.answer == Settings::Answer::now) {}

Server::~Server() {
    if (instance_)
        DdeUninitialize(instance_);
    servers.erase(GetCurrentTask());
}

bool Server::start() {
    if (instance_)
        return true;
    // Entered before DdeInitialize, so that a callback can find the server from the first moment.
    servers[GetCurrentTask()] = this;
    if (DdeInitialize(&instance_, &Server::callback, APPCLASS_STANDARD | CBF_SKIP_ALLNOTIFICATIONS, 0) !=
        DMLERR_NO_ERROR) {
        instance_ = 0;
        return false;
    }
    service_ = DdeCreateStringHandle(instance_, "Quorant", CP_WINANSI);
    topic_ = DdeCreateStringHandle(instance_, "Tethra", CP_WINANSI);
    error_number_ = DdeCreateStringHandle(instance_, "ErrorNumber", CP_WINANSI);
    run_script_ = DdeCreateStringHandle(instance_, "runScript", CP_WINANSI);
    return DdeNameService(instance_, service_, HSZ(), DNS_REGISTER) != HDDEDATA();
}

void Server::answer_waiting() {
    if (settings_.answer == Settings::Answer::never)
        return;
    // Set before callbacks are enabled, or a transaction delivered again would be blocked once
    // more. If the service has not started yet, the flag alone makes later transactions answered
    // at once.
    answering_ = true;
    if (instance_)
        DdeEnableCallback(instance_, HCONV(), EC_ENABLEALL);
}

bool Server::holding() const {
    return !answering_;
}

HDDEDATA CALLBACK Server::callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD,
                                   DWORD) {
    auto found = servers.find(GetCurrentTask());
    return found != servers.end() ? found->second->serve(type, format, hsz1, hsz2, data) : HDDEDATA();
}

HDDEDATA Server::serve(UINT type, UINT format, HSZ topic, HSZ item, HDDEDATA data) {
    switch (type) {
    case XTYP_CONNECT:
        return HDDEDATA(!settings_.refuse_conversations && DdeCmpStringHandles(topic, topic_) == 0);
    case XTYP_REQUEST: {
        if (DdeCmpStringHandles(item, error_number_) != 0 || format != CF_TEXT)
            return HDDEDATA();
        // Checked after the item and format, so an unknown request is refused even while answers
        // wait, and before logging, so a blocked request is logged once, when it is answered.
        if (holding())
            return CBR_BLOCK;
        log_.requested("ErrorNumber");
        const std::string text = settings_.error_number + "\r\n";
        // The length counts the ending zero: an error number of "0" is sent as 4 bytes, the digit,
        // CR, LF and zero.
        return DdeCreateDataHandle(instance_, reinterpret_cast<LPBYTE>(const_cast<char*>(text.c_str())),
                                   DWORD(text.size() + 1), 0, item, CF_TEXT, 0);
    }
    case XTYP_POKE: {
        if (DdeCmpStringHandles(item, run_script_) != 0 || format != CF_TEXT)
            return HDDEDATA(DDE_FNOTPROCESSED);
        if (holding())
            return CBR_BLOCK;
        // Busy and refused pokes return before the log, so they are neither listed nor counted
        // towards quitting.
        if (settings_.scripts == Settings::Scripts::busy)
            return HDDEDATA(DDE_FBUSY);
        if (settings_.scripts == Settings::Scripts::refuse)
            return HDDEDATA(DDE_FNOTPROCESSED);
        // Without a buffer DdeGetData returns the size of the data; the second call copies it.
        std::vector<BYTE> bytes(DdeGetData(data, nullptr, 0, 0));
        DdeGetData(data, bytes.data(), DWORD(bytes.size()), 0);
        log_.script(bytes.data(), DWORD(bytes.size()));
        InvalidateRect(window_, nullptr, TRUE);
        // With quit_after 0 nothing is counted; with 2 the second script closes the window. The
        // close is posted, not sent, so that this poke is acknowledged first.
        if (settings_.quit_after && ++scripts_run_ >= settings_.quit_after)
            PostMessage(window_, WM_CLOSE, 0, 0);
        return HDDEDATA(DDE_FACK);
    }
    default:
        return HDDEDATA();
    }
}

} // namespace quorant
