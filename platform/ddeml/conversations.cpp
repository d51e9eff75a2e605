// Conversations: DdeConnect, DdeDisconnect, DdeReconnect, and the ends of a conversation.
#include "ddeml/conversations.h"
#include "entry_points.h"

#include "ddeml/dde_blocks.h"
#include "ddeml/ddeml_windows.h"
#include "kernel/atom_table.h"

#include <dde.h>

namespace kx::platform::ddeml {
namespace {

// The windows are listed before any is sent a message, so that what the receivers create or
// destroy cannot disturb the enumeration.
std::vector<HWND> top_level_windows() {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Drops a record with its atoms and links; its window is left to the caller.
void drop(Conversation& conversation) {
    for (const MSG& held : conversation.held)
        discard_message(held);
    for (const AdviseLink& link : conversation.links)
        GlobalDeleteAtom(link.item);
    // partner_terminated clears the handle after freeing a commands block, so the same block is
    // not freed twice.
    for (const Transaction& transaction : conversation.transactions)
        if (transaction.type == XTYP_EXECUTE)
            free_block(transaction.commands);
    GlobalDeleteAtom(conversation.service);
    GlobalDeleteAtom(conversation.topic);
    // With the window's entry gone, a conversation_window_gone caused by the caller's
    // DestroyWindow finds no record and returns.
    state().conversation_of_window.erase(conversation.window.value());
    // This destroys the record, so the caller's reference is dead from here on; callers copy the
    // window beforehand.
    state().conversations.erase(conversation.handle.value());
}

} // namespace

bool post_dde(HWND to, UINT message, HWND from, LPARAM lParam) {
    // The sender's window travels in wParam, where client_message compares it with the partner.
    return to && PostMessage(to, message, WPARAM(from.value()), lParam);
}

void discard_message(const MSG& msg) {
    const auto low = LOWORD(msg.lParam);
    const ATOM item = HIWORD(msg.lParam);
    switch (msg.message) {
    case WM_DDE_DATA:
    case WM_DDE_POKE:
        // A block without the release flag remains its sender's and is left alone.
        if (auto block = read_data_block(HGLOBAL(low)); block && (block->flags & block_release))
            free_block(HGLOBAL(low));
        GlobalDeleteAtom(item);
        break;
    case WM_DDE_ADVISE:
        // An advise's options block has no release flag to ask; the receiver frees it.
        free_block(HGLOBAL(low));
        GlobalDeleteAtom(item);
        break;
    case WM_DDE_REQUEST:
    case WM_DDE_UNADVISE:
        // The low word is a format here, so the atom is the one thing to release.
        GlobalDeleteAtom(item);
        break;
    default: // an acknowledgement names an atom or an execute's block: neither is known here
        break;
    }
}

void after_serving(HCONV handle, const MSG& msg, bool taken) {
    Conversation* conversation = find_conversation(handle);
    // The callback may have ended the conversation, and its held messages were discarded with it.
    if (!conversation)
        return;
    if (!taken) {
        conversation->blocked = true;
        // At the front, because this message came before those already held and must be served
        // before them.
        conversation->held.push_front(msg);
    } else if (conversation->unblock_one) {
        // The permission covers a single message, so it is used up and the conversation blocks
        // again.
        conversation->unblock_one = false;
        conversation->blocked = true;
    }
}

Conversation* open_conversation(Instance& instance, bool client) {
    HWND window = create_conversation_window(instance.window);
    if (!window) {
        fail(&instance, DMLERR_SYS_ERROR);
        return nullptr;
    }
    const HCONV handle(state().next_handle());
    Conversation& made = state().conversations[handle.value()];
    made.handle = handle;
    made.instance = instance.id;
    made.client = client;
    made.window = window;
    // The second index leads from a window to its handle, so that messages arriving at the window
    // find their conversation.
    state().conversation_of_window[window.value()] = handle.value();
    return &made;
}

HCONV connect(Instance& instance, ATOM service, ATOM topic, const CONVCONTEXT* context) {
    Conversation* made = open_conversation(instance, true);
    if (!made)
        return HCONV();
    // Set before the first message goes out: answers come in during SendMessage, and
    // client_message takes an acknowledgement as such an answer just while this is set.
    made->connecting = true;
    made->context = context ? *context : default_context;
    // Handle and window are copied, because the record may disappear while other windows handle
    // the message.
    const HCONV handle = made->handle;
    const HWND window = made->window;

    const DWORD id = instance.id;
    for (HWND target : top_level_windows()) {
        // A window listed earlier may have been destroyed by the handling of an earlier message.
        if (!IsWindow(target))
            continue;
        SendMessage(target, WM_DDE_INITIATE, WPARAM(window.value()), MAKELPARAM(service, topic));
        Conversation* asking = find_conversation(handle);
        // Stops at the first partner. Further answers from the same target are turned away by
        // initiate_answered.
        if (!asking || asking->partner)
            break;
    }
    Conversation* answered = find_conversation(handle);
    if (!answered)
        return HCONV();
    answered->connecting = false;
    if (!answered->partner) {
        // Dropped before its window is destroyed, the order end_conversation keeps too.
        drop(*answered);
        DestroyWindow(window);
        fail(find_instance(id), DMLERR_NO_CONV_ESTABLISHED);
        return HCONV();
    }
    return handle;
}

// The answer of a server to WM_DDE_INITIATE: the first is the partner, any later one is sent away.
void initiate_answered(Conversation& conversation, HWND server, ATOM service, ATOM topic) {
    if (conversation.partner) {
        // A later server already believes it is connected, so it is told to end, and the atoms its
        // answer brought are released.
        post_dde(server, WM_DDE_TERMINATE, conversation.window, 0);
        GlobalDeleteAtom(service);
        GlobalDeleteAtom(topic);
        return;
    }
    conversation.partner = server;
    // The record takes over the atoms of the answer. They name the real service and topic even
    // where the client asked for any.
    conversation.service = service;
    conversation.topic = topic;
    conversation.connected = true;
}

void end_conversation(HCONV handle) {
    Conversation* conversation = find_conversation(handle);
    if (!conversation)
        return;
    // Copied, since drop destroys the record while the window still has to be destroyed.
    HWND window = conversation->window;
    // Once the partner has ended the conversation it is no longer connected, and no second
    // WM_DDE_TERMINATE goes out.
    if (conversation->connected)
        post_dde(conversation->partner, WM_DDE_TERMINATE, window, 0);
    drop(*conversation);
    if (window)
        DestroyWindow(window);
}

void partner_terminated(HCONV handle) {
    Conversation* conversation = find_conversation(handle);
    if (!conversation || !conversation->connected)
        return;
    post_dde(conversation->partner, WM_DDE_TERMINATE, conversation->window, 0);
    // Cleared before any callback runs, so that a callback can neither start a transaction here
    // nor, by disconnecting, send another WM_DDE_TERMINATE.
    conversation->connected = false;
    const DWORD id = conversation->instance;
    const HSZ topic(conversation->topic);

    // What waits fails: a synchronous caller finds its outcome, the others are told.
    std::vector<Transaction> told;
    for (Transaction& transaction : conversation->transactions) {
        if (transaction.type == XTYP_EXECUTE)
            free_block(transaction.commands);
        // Cleared after the free, so that a later drop does not free the block again.
        transaction.commands = HGLOBAL();
        if (transaction.sync) {
            // The record of a synchronous transaction stays; wait_for sees done, and transact
            // reports the error and erases it.
            transaction.done = true;
            transaction.error = DMLERR_SERVER_DIED;
        } else if (!transaction.abandoned) {
            told.push_back(transaction);
        }
    }
    // Erased before the callbacks, which may end the conversation; the loop below works on the
    // copies in told.
    std::erase_if(conversation->transactions, [](const Transaction& t) { return !t.sync; });
    for (const Transaction& transaction : told) {
        call_back(id, XTYP_XACT_COMPLETE, transaction.format, handle, topic, HSZ(transaction.item),
                  HDDEDATA(), transaction.id, 0);
        fail(find_instance(id), DMLERR_SERVER_DIED);
    }
    // The callback hears of the disconnection after the failed transactions, each of which it has
    // been told about first.
    call_back(id, XTYP_DISCONNECT, 0, handle, HSZ(), HSZ(), HDDEDATA(), 0, 0);

    conversation = find_conversation(handle);
    if (!conversation)
        return;
    HWND window = conversation->window;
    if (conversation->client) {
        // Kept for DdeReconnect; its window goes.
        state().conversation_of_window.erase(window.value());
        conversation->window = HWND();
        conversation->partner = HWND();
    } else {
        drop(*conversation);
    }
    DestroyWindow(window);
}

void conversation_window_gone(HWND window) {
    Conversation* conversation = conversation_of_window(window);
    if (!conversation)
        return;
    // The window went without end_conversation, so the partner is told here. The window is already
    // going and is not destroyed again.
    if (conversation->connected)
        post_dde(conversation->partner, WM_DDE_TERMINATE, window, 0);
    drop(*conversation);
}

} // namespace kx::platform::ddeml

using namespace kx::platform;
using namespace kx::platform::ddeml;

HCONV kx::api::DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, CONVCONTEXT* pCC) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return HCONV();
    // A context of another size is refused before any window is made; none at all makes connect
    // use default_context.
    if (pCC && pCC->cb != sizeof(CONVCONTEXT)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return HCONV();
    }
    return connect(*instance, ATOM(hszService.value()), ATOM(hszTopic.value()), pCC);
}

BOOL kx::api::DdeDisconnect(HCONV hConv) {
    Conversation* conversation = find_conversation(hConv);
    if (!conversation || !own_instance(conversation->instance)) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    end_conversation(hConv);
    return TRUE;
}

HCONV kx::api::DdeReconnect(HCONV hConv) {
    Conversation* old = find_conversation(hConv);
    Instance* instance = old ? own_instance(old->instance) : nullptr;
    if (!instance || !old->client) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return HCONV();
    }
    // A conversation that is still connected needs no renewal, so its own handle is returned.
    if (old->connected)
        return hConv;
    // Copied, so that connect does not read from a record that may go while it sends its messages.
    const CONVCONTEXT context = old->context;
    const HCONV made = connect(*instance, old->service, old->topic, &context);
    // Messages sent by connect may have ended the old conversation. If no server answered, its
    // record stays and can be tried again.
    old = find_conversation(hConv);
    Conversation* renewed = find_conversation(made);
    if (!renewed || !old)
        return made;
    // The advise links are asked for again; an answer that refuses one removes it.
    renewed->links = std::move(old->links);
    // The links' atom references now belong to the new record. Emptying the old list keeps
    // end_conversation below from deleting them.
    old->links.clear();
    for (const AdviseLink& link : renewed->links) {
        HGLOBAL options = make_advise_block({link.deferred, link.ack_required, link.format});
        // The message needs a reference of its own besides the link's, and it is given back if the
        // post fails.
        global_atoms().keep(link.item);
        if (!post_dde(renewed->partner, WM_DDE_ADVISE, renewed->window,
                      MAKELPARAM(options.value(), link.item))) {
            free_block(options);
            GlobalDeleteAtom(link.item);
            continue;
        }
        // Marked abandoned so that the answer calls nothing back, while acknowledged still finds
        // the record and keeps or removes the link.
        renewed->transactions.push_back(
            {.type = XTYP_ADVSTART,
             .format = link.format,
             .item = link.item,
             .options = UINT((link.deferred ? XTYPF_NODATA : 0) | (link.ack_required ? XTYPF_ACKREQ : 0)),
             .block = options,
             .abandoned = true});
    }
    // The old record is neither connected nor has a window by now, so this just releases what it
    // holds.
    end_conversation(hConv);
    return made;
}
