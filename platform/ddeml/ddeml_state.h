// DDEML's state in a session: instances, conversations, data objects and the transactions that
// wait for their answers. Every record is found again by its handle after a callback, since a
// callback may end the conversation or the instance it was called for.
#pragma once

#include <ddeml.h>

#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace kx::platform::ddeml {

struct Instance {
    DWORD id = 0;
    HTASK task;
    PFNCALLBACK callback = nullptr;
    DWORD flags = 0; // DdeInitialize's afCmd
    HWND window;     // the instance window, which answers WM_DDE_INITIATE
    std::map<ATOM, unsigned> string_uses;
    std::vector<ATOM> services; // names registered with DdeNameService
    bool filter_names = true;   // DNS_FILTERON
    UINT last_error = DMLERR_NO_ERROR;
    int callback_depth = 0;
    bool waiting_sync = false;
    DWORD last_transaction = 0;

    bool client_only() const { return flags & APPCMD_CLIENTONLY; }
};

// A transaction of a client that waits for its answer, in the order sent.
struct Transaction {
    DWORD id = 0;
    UINT type = 0;
    UINT format = 0;
    ATOM item = 0;
    HGLOBAL commands; // WM_DDE_EXECUTE: the block whose acknowledgement ends it
    UINT options = 0; // XTYP_ADVSTART: XTYPF_NODATA, XTYPF_ACKREQ
    HGLOBAL block;    // what was sent, freed by this side when the answer is negative
    bool sync = false;
    bool abandoned = false; // its answer is taken and dropped
    // The outcome of a synchronous one
    bool done = false;
    HDDEDATA result;
    DWORD status = 0;
    UINT error = DMLERR_NO_ERROR;
};

struct AdviseLink {
    ATOM item = 0;
    UINT format = 0;
    bool deferred = false; // warm link: notices without data
    bool ack_required = false;
    bool awaiting_ack = false; // server: a data message is not acknowledged yet
    HGLOBAL sent;              // server: that message's block, freed here if it is refused
    bool update_pending = false;
};

struct Conversation {
    HCONV handle;
    DWORD instance = 0;
    bool client = false;
    HWND window;                 // this side's conversation window
    HWND partner;                // the other side's
    ATOM service = 0, topic = 0; // the conversation holds one use of each
    CONVCONTEXT context{};
    bool connected = false;
    bool connecting = false;              // a client between its WM_DDE_INITIATE and the answers
    std::deque<Transaction> transactions; // client
    std::vector<AdviseLink> links;
    // Callbacks held back: by CBR_BLOCK or DdeEnableCallback
    bool blocked = false;
    bool unblock_one = false;
    std::deque<MSG> held;
};

// A data handle's object.
struct DataObject {
    DWORD owner = 0; // instance
    std::vector<BYTE> bytes;
    UINT format = 0;
    ATOM item = 0;
    bool app_owned = false; // HDATA_APPOWNED: the owner frees it, DDEML only reads it
    bool received = false;  // handed to a callback: valid only until the callback returns
    int accessed = 0;
};

struct State {
    std::map<DWORD, Instance> instances;
    std::map<DWORD, Conversation> conversations; // by HCONV value
    std::map<DWORD, DataObject> data;            // by HDDEDATA value
    std::map<WORD, DWORD> conversation_of_window;
    std::map<WORD, DWORD> instance_of_window;
    DWORD last_handle = 0xFFFF; // instance ids, conversations and data handles count on from here

    DWORD next_handle() { return ++last_handle; }
};

State& state();

Instance* find_instance(DWORD id);
Instance* instance_of_window(HWND window);
Conversation* find_conversation(HCONV handle);
Conversation* conversation_of_window(HWND window);
DataObject* find_data(HDDEDATA handle);

// The instance of the calling task whose id this is; null (and no error to set) otherwise.
Instance* own_instance(DWORD id);
// Records an error on an instance; `error` is returned for convenience.
UINT fail(Instance* instance, UINT error);
// Records an error on every instance of the calling task (a call that names only a stale handle).
void fail_in_task(UINT error);

// Calls an instance's callback unless its flags skip the type; 0 when skipped or when the instance
// is gone.
HDDEDATA call_back(DWORD instance, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                   HDDEDATA data, DWORD data1, DWORD data2);
// The same with a data object, handed to the callback as a handle that goes when it returns.
HDDEDATA call_back_with_data(DWORD instance, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                             DataObject data, DWORD data1, DWORD data2);

// Data objects
HDDEDATA add_data(DataObject object);
void free_data(HDDEDATA handle);
// What a callback or a client gave DDEML to send: the object's bytes, taken from the application
// unless it owns the handle. Empty when the handle is no data object of the instance.
std::optional<DataObject> take_given_data(DWORD instance, HDDEDATA handle);

// String handles held by instances: atoms counted for each one.
ATOM hold_atom(Instance& instance, ATOM atom); // one more use, kept by the instance; 0 for none
void release_held_atoms(Instance& instance);

// The transaction type's timeout error.
UINT timeout_error(UINT type);

} // namespace kx::platform::ddeml
