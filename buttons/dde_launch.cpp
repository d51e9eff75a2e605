/*
 * Keeps one DDE conversation with Quorant and pokes script paths into it. Each transaction is
 * started asynchronously; messages are then dispatched until the DDEML callback clears the pending
 * number or the deadline passes, so the bar's windows keep working meanwhile. Callback, wait and
 * public functions share one state record with room for a single transaction. A run first checks
 * the conversation with a request, then reconnects, launching Quorant if need be.
 */
#include "dde_launch.h"

#include <ddeml.h>

#include <cstring>

namespace {

// The program-wide DDE state.
struct DdeState {
    DWORD idInst = 0;       // from DdeInitialize; 0 until the first connection attempt
    HCONV hConv;            // from DdeConnect
    BOOL connected = FALSE; // the last connection attempt succeeded
    DWORD pending = 0;      // the asynchronous transaction waited for; 0 when none
    UINT pendingType = 0;   // XTYP_REQUEST or XTYP_POKE
    HDDEDATA result;        // what the completed transaction returned
    BOOL busy = FALSE;      // a script hand-over waits for completion
};
DdeState dde;
DdeLimits limits;

constexpr const char* kService = "Quorant";
constexpr const char* kTopic = "Tethra";
constexpr const char* kLivenessItem = "ErrorNumber";
constexpr const char* kRunItem = "runScript";
constexpr const char* kLaunchCommand = "Quorapp";
constexpr DWORD kRetryPause = 250; // milliseconds between connection attempts

void ShowWaitCursor() {
    SetCursor(LoadCursor(HINSTANCE(), IDC_WAIT));
}

// Compares by signed difference, so the tick count may wrap before the deadline: with now
// 0xFFFFFFF0 and deadline 0x10 the difference is -32, not yet due. This holds for deadlines less
// than 2^31 milliseconds away.
BOOL TimeHasCome(DWORD deadline) {
    return static_cast<LONG>(GetTickCount() - deadline) >= 0;
}

// Takes and dispatches every waiting message until `done` holds or the deadline passes; a quit
// message is put back for the program's own loop and ends the pumping. TRUE when `done` held.
template <class Done> BOOL PumpMessagesUntil(Done done, DWORD deadline) {
    for (;;) {
        MSG msg;
        // Testing before each take leaves the messages behind the awaited one in the queue for the
        // program's own loop.
        while (!done() && PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(msg.wParam);
                return done();
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (done())
            return TRUE;
        if (TimeHasCome(deadline))
            return FALSE;
        // The queue has been emptied here, so sleep until new input instead of spinning.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - GetTickCount(), QS_ALLINPUT);
    }
}

DWORD Seconds(UINT seconds) {
    return DWORD(seconds) * 1000;
}

// Waits for the pending transaction; its result, or 0 when Quorant did not answer in time.
HDDEDATA WaitForTransaction(DWORD transaction, UINT type) {
    dde.pending = transaction;
    dde.pendingType = type;
    dde.result = HDDEDATA();
    ShowWaitCursor();
    const DWORD deadline = GetTickCount() + Seconds(limits.wait_seconds);
    if (!PumpMessagesUntil([] { return dde.pending == 0; }, deadline)) {
        DdeAbandonTransaction(dde.idInst, dde.hConv, transaction);
        // With the pending number cleared, the callback ignores a late completion and RunScript
        // accepts the next run.
        dde.pending = 0;
        dde.result = HDDEDATA();
        // A request that times out shows no box: as the liveness check, it just leads
        // EnsureConversation to reconnect.
        if (type == XTYP_POKE)
            DashboardError("Quorant did not answer in time");
    }
    return dde.result;
}

HDDEDATA CALLBACK DdeCallback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA data, DWORD transaction,
                              DWORD) {
    if (type != XTYP_XACT_COMPLETE || !dde.pending || transaction != dde.pending)
        return HDDEDATA();
    // Clearing the number is what ends the pumping in WaitForTransaction.
    dde.pending = 0;
    if (dde.pendingType == XTYP_REQUEST && data) {
        // The received handle lasts only as long as this call: the bar keeps a copy.
        DWORD size = 0;
        LPBYTE bytes = DdeAccessData(data, &size);
        // RequestItem owns this copy and frees it.
        dde.result = DdeCreateDataHandle(dde.idInst, bytes, size, 0, item, format, 0);
        DdeUnaccessData(data);
    } else {
        // For a poke this is a success value, not a data handle, so it is not freed; RunScript
        // returns it as a number.
        dde.result = data;
    }
    return HDDEDATA();
}

} // namespace

void DashboardError(LPCSTR title) {
    MessageBox(HWND(), "DASHBOARD ERROR", title, MB_SYSTEMMODAL | MB_OK);
}

BOOL RequestItem(LPCSTR itemName, char (&text)[256]) {
    text[0] = '\0';
    if (!dde.connected)
        return FALSE;
    HSZ item = DdeCreateStringHandle(dde.idInst, itemName, CP_WINANSI);
    if (!item) {
        DashboardError("Insufficient memory to run script");
        return FALSE;
    }
    DWORD transaction = 0;
    const BOOL started = bool(DdeClientTransaction(nullptr, 0, dde.hConv, item, CF_TEXT, XTYP_REQUEST,
                                                   TIMEOUT_ASYNC, &transaction));
    DdeFreeStringHandle(dde.idInst, item);
    HDDEDATA data;
    if (started)
        data = WaitForTransaction(transaction, XTYP_REQUEST);
    if (DdeGetLastError(dde.idInst) != DMLERR_NO_ERROR || !data) {
        if (data)
            DdeFreeDataHandle(data);
        return FALSE;
    }
    DWORD size = 0;
    const LPBYTE bytes = DdeAccessData(data, &size);
    std::size_t length = 0;
    while (length < size && length < sizeof text - 1 && bytes[length])
        ++length;
    std::memcpy(text, bytes, length);
    text[length] = '\0';
    // Strips trailing control characters, so "12\r\n" becomes "12"; the unsigned comparison keeps
    // characters from 128 up, which a signed char would make negative.
    while (length > 0 && static_cast<unsigned char>(text[length - 1]) < 32)
        text[--length] = '\0';
    DdeUnaccessData(data);
    DdeFreeDataHandle(data);
    return TRUE;
}

namespace {

// Reuses the conversation if Quorant still answers on it, else connects anew. A silent server
// costs the full transaction wait before the reconnection starts.
BOOL EnsureConversation() {
    char answer[256];
    if (dde.connected && RequestItem(kLivenessItem, answer))
        return TRUE;
    ShowWaitCursor();
    if (DdeInitialize(&dde.idInst, &DdeCallback, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR)
        return FALSE;
    if (dde.hConv) {
        DdeDisconnect(dde.hConv); // the conversation that failed the check
        dde.hConv = HCONV();
    }
    dde.connected = FALSE;
    HSZ service = DdeCreateStringHandle(dde.idInst, kService, CP_WINANSI);
    HSZ topic = DdeCreateStringHandle(dde.idInst, kTopic, CP_WINANSI);
    if (!service || !topic) {
        if (service)
            DdeFreeStringHandle(dde.idInst, service);
        if (topic)
            DdeFreeStringHandle(dde.idInst, topic);
        DashboardError("Insufficient memory to run script");
        return FALSE;
    }
    BOOL launched = FALSE;
    const DWORD deadline = GetTickCount() + Seconds(limits.connect_seconds);
    for (;;) {
        dde.hConv = DdeConnect(dde.idInst, service, topic, nullptr);
        if (dde.hConv)
            break;
        if (DdeGetLastError(dde.idInst) == DMLERR_NO_CONV_ESTABLISHED) {
            // Quorant is launched at most once per call; a further "no conversation" after that
            // ends the loop, whatever remains of the deadline.
            if (launched)
                break;
            if (WinExec(kLaunchCommand, SW_SHOWMINNOACTIVE) < 32) {
                DashboardError("Could not launch Quorant");
                break;
            }
            launched = TRUE;
            continue;
        }
        // Another error: try again after a pause, until the limit.
        const DWORD pause = GetTickCount() + kRetryPause;
        // The condition never holds, so this pumps messages just to pass the pause; the deadline
        // is tested on both sides so that no retry begins once it has passed.
        if (TimeHasCome(deadline) || PumpMessagesUntil([] { return false; }, pause) || TimeHasCome(deadline))
            break;
    }
    DdeFreeStringHandle(dde.idInst, service);
    DdeFreeStringHandle(dde.idInst, topic);
    dde.pending = 0;
    dde.connected = dde.hConv ? TRUE : FALSE;
    return dde.connected;
}

} // namespace

DdeLimits ReadDdeLimits(LPCSTR profileFile) {
    DdeLimits read;
    if (UINT wait = GetPrivateProfileInt("DDE", "WaitSeconds", 0, profileFile))
        read.wait_seconds = wait;
    if (UINT connect = GetPrivateProfileInt("DDE", "ConnectSeconds", 0, profileFile))
        read.connect_seconds = connect;
    return read;
}

void SetDdeLimits(const DdeLimits& set) {
    limits = set;
}

DWORD RunScript(LPCSTR, LPCSTR scriptPath) {
    if (dde.pending)
        return 0; // a run nested in the wait of another
    if (!EnsureConversation()) {
        if (!dde.pending)
            DashboardError("Could not establish Tethra with Quorant");
        return 0;
    }
    HSZ item = DdeCreateStringHandle(dde.idInst, kRunItem, CP_WINANSI);
    if (!item) {
        DashboardError("Insufficient memory to run script");
        return 0;
    }
    DWORD transaction = 0;
    // The length counts the zero byte: "C:\A.ZSC" is sent as 9 bytes.
    const BOOL started = bool(DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(scriptPath)),
                                                   DWORD(std::strlen(scriptPath) + 1), dde.hConv, item,
                                                   CF_TEXT, XTYP_POKE, TIMEOUT_ASYNC, &transaction));
    DdeFreeStringHandle(dde.idInst, item);
    if (!started)
        return 0;
    // Set for the poke alone: the flag stays FALSE while the conversation is being checked or
    // made.
    dde.busy = TRUE;
    const HDDEDATA result = WaitForTransaction(transaction, XTYP_POKE);
    dde.busy = FALSE;
    return result.value();
}

BOOL DdeBusy() {
    return dde.busy;
}

// Uninitializing also ends a conversation still open; the reset then zeroes the instance
// identifier, so a later run would initialize afresh.
void EndDde() {
    if (dde.idInst)
        DdeUninitialize(dde.idInst);
    dde = DdeState{};
}
