// The server's side: answering WM_DDE_INITIATE and the client's transactions, advise loops, and
// callbacks held back.
#include "ddeml/conversations.h"
#include "ddeml/dde_blocks.h"
#include "ddeml/ddeml_windows.h"
#include "ddeml/services.h"
#include "entry_points.h"
#include "kernel/atom_table.h"

#include <dde.h>
#include <win/clipboard.h>

#include <algorithm>

namespace kx::platform::ddeml {
namespace {

// Offset in the low word, selector in the high word: the far pointer in the form in which a
// callback's DWORD parameter carries it.
DWORD far_address(const void* address) {
    return DWORD(MAKELONG(OFFSETOF(address), SELECTOROF(address)));
}

// Makes the server's side of a conversation and answers the client with it.
void accept(Instance& instance, HWND client, ATOM service, ATOM topic) {
    Conversation* made = open_conversation(instance, false);
    if (!made)
        return;
    // The record is complete before the acknowledgement goes out, since SendMessage lets the
    // client act on it before returning.
    made->partner = client;
    made->service = service;
    made->topic = topic;
    made->connected = true;
    global_atoms().keep(service);
    global_atoms().keep(topic);
    // Copied out because the record may be gone once SendMessage returns.
    const HCONV handle = made->handle;
    const HWND window = made->window;

    const DWORD id = instance.id;
    // A second use of both atoms, which travels with the acknowledgement; the first pair belongs
    // to the conversation.
    global_atoms().keep(service);
    global_atoms().keep(topic);
    SendMessage(client, WM_DDE_ACK, WPARAM(window.value()), MAKELPARAM(service, topic));
    // The conversation is with itself when the client's window belongs to a conversation of this
    // same instance. The callback learns this as its last parameter.
    const Conversation* client_side = conversation_of_window(client);
    const bool self = client_side && client_side->instance == id;
    if (find_conversation(handle))
        call_back(id, XTYP_CONNECT_CONFIRM, 0, handle, HSZ(topic), HSZ(service), HDDEDATA(), 0, self);
}

// The service and topic pairs a server offers for a WM_DDE_INITIATE that names either as any.
std::vector<HSZPAIR> offered_pairs(DWORD id, ATOM service, ATOM topic, DWORD context, bool self) {
    const HDDEDATA answer =
        call_back(id, XTYP_WILDCONNECT, 0, HCONV(), HSZ(topic), HSZ(service), HDDEDATA(), context, self);
    std::vector<HSZPAIR> pairs;
    const auto data = take_given_data(id, answer);
    if (!data)
        return pairs;
    // Each pair takes 8 bytes, service first and then topic. A list ends at a pair of zeros or at
    // the last whole pair: 20 bytes give pairs at 0 and 8, and the 4 left over are ignored.
    for (std::size_t at = 0; at + 8 <= data->bytes.size(); at += 8) {
        auto dword = [&](std::size_t offset) {
            const BYTE* b = data->bytes.data() + at + offset;
            // The top byte is widened before its shift, since as an int a value of 0x80 or more
            // would reach the sign bit.
            return DWORD(b[0] | b[1] << 8 | b[2] << 16 | DWORD(b[3]) << 24);
        };
        if (!dword(0) && !dword(4))
            break;
        pairs.push_back({HSZ(dword(0)), HSZ(dword(4))});
    }
    return pairs;
}

// The outcome of serving one message: false when the callback blocked (nothing has changed then).
using Served = bool;

WORD ack_status(HDDEDATA result) {
    // The callback's return value is read as flags here, not as a data handle. Acknowledged wins
    // over busy: 0xC005 becomes 0x8005, while 0x4005 stays as it is.
    WORD status = WORD(result.value()) & (DDE_FACK | DDE_FBUSY | DDE_FAPPSTATUS);
    return (status & DDE_FACK) ? WORD(status & ~DDE_FBUSY) : status;
}

// Posts the answer with the status in the low word and the item atom or command block in the high
// word. An atom's use goes along with the message, so it is deleted here only when posting fails;
// a command block is left alone.
void acknowledge(const Conversation& conversation, WORD status, WORD second, bool second_is_atom) {
    if (!post_dde(conversation.partner, WM_DDE_ACK, conversation.window, MAKELPARAM(status, second)) &&
        second_is_atom)
        GlobalDeleteAtom(second);
}

Served serve_request(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const DWORD id = conversation->instance;
    const UINT format = LOWORD(msg.lParam);
    const ATOM item = HIWORD(msg.lParam);
    HDDEDATA result;
    // With requests refused by flag, the result stays empty and the client gets a negative
    // acknowledgement, as it does when the callback has no data.
    if (!(find_instance(id)->flags & CBF_FAIL_REQUESTS))
        result = call_back(id, XTYP_REQUEST, format, handle, HSZ(conversation->topic), HSZ(item), HDDEDATA(),
                           0, 0);
    // Returning before the item atom is touched leaves the message whole, so it can be served
    // again.
    if (result == CBR_BLOCK)
        return false;
    const auto data = take_given_data(id, result);
    // The callback may have ended the conversation. The atom that came with the request normally
    // goes back in the answer; with nobody left to answer, it is deleted here.
    conversation = find_conversation(handle);
    if (!conversation) {
        GlobalDeleteAtom(item);
        return true;
    }
    if (!data) {
        acknowledge(*conversation, 0, item, true);
        return true;
    }
    // An object made with format 0 goes out in the format asked for. The release flag leaves the
    // freeing to the receiver, so after a successful post the block is no longer this side's.
    HGLOBAL block = make_data_block(block_response | block_release, data->format ? data->format : format,
                                    data->bytes.data(), data->bytes.size());
    if (!block) {
        acknowledge(*conversation, 0, item, true);
    } else if (!post_dde(conversation->partner, WM_DDE_DATA, conversation->window,
                         MAKELPARAM(block.value(), item))) {
        // Nobody received the message, so both the block and the atom it carried are given up
        // here.
        free_block(block);
        GlobalDeleteAtom(item);
    }
    return true;
}

// WM_DDE_POKE and WM_DDE_EXECUTE: the data goes to the callback, whose flags are the answer.
Served serve_data(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const DWORD id = conversation->instance;
    const bool poke = msg.message == WM_DDE_POKE;
    // A poke has its block in the low word and the item in the high word; an execute has its block
    // in the high word and no item.
    const HGLOBAL posted(poke ? LOWORD(msg.lParam) : HIWORD(msg.lParam));
    const ATOM item = poke ? HIWORD(msg.lParam) : ATOM(0);
    const DWORD refused = poke ? CBF_FAIL_POKES : CBF_FAIL_EXECUTES;

    std::optional<DataObject> data;
    WORD release = 0;
    if (poke) {
        // The bytes are copied out and the posted block stays as it was, which lets a blocked
        // message be read again later. An unreadable block leaves data empty, so the callback is
        // skipped and the answer is negative.
        if (auto block = read_data_block(posted)) {
            data = DataObject{.bytes = std::move(block->bytes), .format = block->format, .item = item};
            release = block->flags & block_release;
        }
    } else if (auto commands = read_commands_block(posted)) {
        data = DataObject{.bytes = std::move(*commands), .format = CF_TEXT};
    }
    HDDEDATA result;
    if (data && !(find_instance(id)->flags & refused)) {
        const UINT format = data->format;
        result = call_back_with_data(id, poke ? XTYP_POKE : XTYP_EXECUTE, poke ? format : 0, handle,
                                     HSZ(conversation->topic), HSZ(item), std::move(*data), 0, 0);
    }
    if (result == CBR_BLOCK)
        return false;
    const WORD status = ack_status(result);
    // The server frees a poked block only if the client set the release flag and the callback
    // accepted the data. After a refusal the block stays with the client.
    if (poke && release && (status & DDE_FACK))
        free_block(posted);
    conversation = find_conversation(handle);
    // A poke is answered with its item, an execute with its block handle, by which the client
    // knows what was acknowledged.
    if (conversation)
        acknowledge(*conversation, status, poke ? item : posted.value(), poke);
    else if (poke)
        GlobalDeleteAtom(item);
    return true;
}

Served serve_advise(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const DWORD id = conversation->instance;
    const HGLOBAL posted(LOWORD(msg.lParam));
    const ATOM item = HIWORD(msg.lParam);
    const auto options = read_advise_block(posted);
    HDDEDATA result;
    // Without readable options the callback is not asked and the result stays empty. A result past
    // the checks below therefore means that options holds a value, which the link code relies on.
    if (options && !(find_instance(id)->flags & CBF_FAIL_ADVISES))
        result = call_back(id, XTYP_ADVSTART, options->format, handle, HSZ(conversation->topic), HSZ(item),
                           HDDEDATA(), 0, 0);
    if (result == CBR_BLOCK)
        return false;
    conversation = find_conversation(handle);
    if (!conversation) {
        GlobalDeleteAtom(item);
        return true;
    }
    if (!result) {
        acknowledge(*conversation, 0, item, true);
        return true;
    }
    auto& links = conversation->links;
    // A link is known by item and format together. Asking again for the same pair changes the
    // options of the existing link and adds no second one, which would send every update twice.
    auto link = std::find_if(links.begin(), links.end(), [&](const AdviseLink& l) {
        return l.item == item && l.format == options->format;
    });
    if (link == links.end()) {
        // The link takes its own use of the item, since the one that came with the message goes
        // back in the acknowledgement.
        global_atoms().keep(item);
        links.push_back({.item = item, .format = options->format});
        link = links.end() - 1;
    }
    link->deferred = options->deferred;
    link->ack_required = options->ack_required;
    // An accepted advise hands its options block to the server; on the refusals above it is left
    // for the client to free.
    free_block(posted);
    acknowledge(*conversation, DDE_FACK, item, true);
    return true;
}

Served serve_unadvise(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const DWORD id = conversation->instance;
    const UINT format = LOWORD(msg.lParam);
    const ATOM item = HIWORD(msg.lParam);
    // Zero stands for any: item 0 with format CF_TEXT stops the text links of all items, and zero
    // in both stops every link.
    auto stops = [&](const AdviseLink& l) {
        return (!item || l.item == item) && (!format || l.format == format);
    };
    // Copies, because the callbacks below may change the conversation's links or end the
    // conversation.
    std::vector<AdviseLink> stopped;
    for (const AdviseLink& link : conversation->links)
        if (stops(link))
            stopped.push_back(link);
    for (std::size_t i = 0; i < stopped.size(); ++i) {
        const HDDEDATA result = call_back(id, XTYP_ADVSTOP, stopped[i].format, handle,
                                          HSZ(conversation->topic), HSZ(stopped[i].item), HDDEDATA(), 0, 0);
        // Only the first callback may hold the message back. Later on some stops have already been
        // announced, and serving the message again would announce them twice.
        if (i == 0 && result == CBR_BLOCK)
            return false;
        conversation = find_conversation(handle);
        if (!conversation) {
            GlobalDeleteAtom(item);
            return true;
        }
    }
    for (const AdviseLink& link : stopped) {
        free_block(link.sent);
        GlobalDeleteAtom(link.item);
    }
    // The links are removed only after the callbacks, so a message blocked at the first one finds
    // them still in place. If none matched, the client gets a negative answer.
    std::erase_if(conversation->links, stops);
    acknowledge(*conversation, stopped.empty() ? 0 : DDE_FACK, item, true);
    return true;
}

void send_advise(HCONV handle, std::size_t index, DWORD remaining);

// The client's answer to advise data that asked for one.
void advise_acknowledged(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const ATOM item = HIWORD(msg.lParam);
    auto& links = conversation->links;
    // The acknowledgement names an item but no format, so the first link of that item still
    // waiting takes it.
    auto link = std::find_if(links.begin(), links.end(),
                             [&](const AdviseLink& l) { return l.item == item && l.awaiting_ack; });
    // The atom that came with the message is used up here, whether a link matched or not.
    GlobalDeleteAtom(item);
    if (link == links.end())
        return;
    // A refused block comes back to its sender; an accepted one was the receiver's to free, as its
    // release flag said.
    if (!(LOWORD(msg.lParam) & DDE_FACK))
        free_block(link->sent);
    link->sent = HGLOBAL();
    link->awaiting_ack = false;
    // Updates that came while the link was waiting are sent as one: three posts in that time lead
    // to a single message with the data as it is now. The mark is cleared before sending, because
    // send_advise may run a callback that posts again.
    if (link->update_pending) {
        link->update_pending = false;
        send_advise(handle, std::size_t(link - links.begin()), 0);
    }
}

// Sends one update for the link at this index. A normal link asks the callback for data and sends
// it in a block; a deferred one sends a zero block handle, a notice that leaves the client to
// request the data.
void send_advise(HCONV handle, std::size_t index, DWORD remaining) {
    Conversation* conversation = find_conversation(handle);
    // A copy, since the callback may change the vector and leave a reference dangling.
    const AdviseLink link = conversation->links[index];
    HGLOBAL block;
    if (!link.deferred) {
        const DWORD id = conversation->instance;
        const HDDEDATA result = call_back(id, XTYP_ADVREQ, link.format, handle, HSZ(conversation->topic),
                                          HSZ(link.item), HDDEDATA(), remaining, 0);
        // The answer is taken before the checks, so a handle that the application gave up is freed
        // even if the conversation is gone by now.
        const auto data = take_given_data(id, result);
        conversation = find_conversation(handle);
        if (!data || !conversation || index >= conversation->links.size())
            return;
        block = make_data_block(WORD(block_release | (link.ack_required ? block_ack_required : 0)),
                                link.format, data->bytes.data(), data->bytes.size());
        if (!block)
            return;
    }
    // The message carries its own use of the item, taken back below if it cannot be posted.
    global_atoms().keep(link.item);
    if (!post_dde(conversation->partner, WM_DDE_DATA, conversation->window,
                  MAKELPARAM(block.value(), link.item))) {
        free_block(block);
        GlobalDeleteAtom(link.item);
        return;
    }
    // From here DdePostAdvise only marks the link as pending, until advise_acknowledged clears the
    // wait.
    if (link.ack_required) {
        conversation->links[index].awaiting_ack = true;
        conversation->links[index].sent = block;
    }
}

// False comes only from handlers whose callback may answer CBR_BLOCK; an acknowledgement or an
// unexpected message counts as served.
Served serve(HCONV handle, const MSG& msg) {
    switch (msg.message) {
    case WM_DDE_REQUEST:
        return serve_request(handle, msg);
    case WM_DDE_POKE:
    case WM_DDE_EXECUTE:
        return serve_data(handle, msg);
    case WM_DDE_ADVISE:
        return serve_advise(handle, msg);
    case WM_DDE_UNADVISE:
        return serve_unadvise(handle, msg);
    case WM_DDE_ACK:
        advise_acknowledged(handle, msg);
        return true;
    default:
        discard_message(msg);
        return true;
    }
}

} // namespace

// Decides whether this instance answers a client looking for a server. A refusal sends nothing
// back; the client simply sees no acknowledgement. With both names given the callback is asked
// once, otherwise it lists the pairs it offers and each one becomes a conversation.
void answer_initiate(HWND window, HWND client, ATOM service, ATOM topic) {
    Instance* instance = instance_of_window(window);
    if (!instance || !IsWindow(client) || (instance->flags & CBF_FAIL_CONNECTIONS))
        return;
    const Conversation* client_side = conversation_of_window(client);
    const bool self = client_side && client_side->instance == instance->id;
    if (self && (instance->flags & CBF_FAIL_SELFCONNECTIONS))
        return;
    // A local copy, so that the address handed to the callback stays good even if the client's
    // conversation ends meanwhile. A client window unknown to this session's DDEML gets the
    // default context.
    CONVCONTEXT context = client_side ? client_side->context : default_context;
    const DWORD id = instance->id;
    if (!service || !topic) {
        for (const HSZPAIR& pair : offered_pairs(id, service, topic, far_address(&context), self)) {
            // Accepting the previous pair ran callbacks, so the instance and the client's window
            // are checked anew for every pair.
            Instance* offering = find_instance(id);
            if (!offering || !IsWindow(client))
                return;
            accept(*offering, client, ATOM(pair.hszSvc.value()), ATOM(pair.hszTopic.value()));
        }
        return;
    }
    if (!offers_service(*instance, service))
        return;
    const HDDEDATA result = call_back(id, XTYP_CONNECT, 0, HCONV(), HSZ(topic), HSZ(service), HDDEDATA(),
                                      far_address(&context), self);
    // The callback may have removed the instance or the client may have gone, so a yes alone is
    // not enough.
    Instance* accepting = find_instance(id);
    if (result && accepting && IsWindow(client))
        accept(*accepting, client, service, topic);
}

// Entry for messages to the server's side, and again for those that resume_held replays. The order
// of the checks matters: strangers are dropped first, a termination takes effect even while
// callbacks are blocked, and only then is a message held back.
void server_message(HWND window, const MSG& msg) {
    Conversation* conversation = conversation_of_window(window);
    if (!conversation || !conversation->connected || HWND(msg.wParam) != conversation->partner) {
        discard_message(msg);
        return;
    }
    if (msg.message == WM_DDE_TERMINATE) {
        partner_terminated(conversation->handle);
        return;
    }
    // Acknowledgements pass even when blocked, so links waiting for one are not stalled. Others
    // queue at the end and keep their order.
    if (conversation->blocked && msg.message != WM_DDE_ACK) {
        conversation->held.push_back(msg);
        return;
    }
    // Kept by value, since serving may end the conversation; after_serving gets the handle, the
    // message and whether it was served.
    const HCONV handle = conversation->handle;
    after_serving(handle, msg, serve(handle, msg));
}

void resume_held(HWND window) {
    Conversation* conversation = conversation_of_window(window);
    // Each message leaves the queue before it is handled, and the conversation is looked up again
    // afterwards. The loop ends when the conversation is gone, is blocked again or has nothing
    // left.
    while (conversation && !conversation->blocked && !conversation->held.empty()) {
        const MSG msg = conversation->held.front();
        conversation->held.pop_front();
        const HCONV handle = conversation->handle;
        if (conversation->client)
            client_message(window, msg);
        else
            server_message(window, msg);
        conversation = find_conversation(handle);
    }
}

} // namespace kx::platform::ddeml

using namespace kx::platform::ddeml;

// Works in two passes: it first notes the links that are due, then sends. Sending runs callbacks
// that may change the conversations, which must not happen while the map is being walked. A null
// topic or item matches any.
BOOL kx::api::DdePostAdvise(DWORD idInst, HSZ hszTopic, HSZ hszItem) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    if (instance->client_only()) {
        fail(instance, DMLERR_DLL_USAGE);
        return FALSE;
    }
    struct Due {
        HCONV conversation;
        std::size_t link;
    };
    std::vector<Due> due;
    for (auto& [handle, conversation] : state().conversations) {
        if (conversation.instance != idInst || conversation.client || !conversation.connected ||
            (hszTopic && conversation.topic != hszTopic.value()))
            continue;
        for (std::size_t i = 0; i < conversation.links.size(); ++i) {
            AdviseLink& link = conversation.links[i];
            if (hszItem && link.item != hszItem.value())
                continue;
            // A link still waiting for its acknowledgement is not sent to again; the mark makes
            // advise_acknowledged send the update later.
            if (link.awaiting_ack)
                link.update_pending = true;
            else
                due.push_back({HCONV(handle), i});
        }
    }
    // An earlier callback may have ended a later conversation, hence the check. The last argument
    // tells how many updates are still to come: 2, 1 and 0 for three.
    for (std::size_t i = 0; i < due.size(); ++i)
        if (find_conversation(due[i].conversation))
            send_advise(due[i].conversation, due[i].link, DWORD(due.size() - i - 1));
    return TRUE;
}

BOOL kx::api::DdeEnableCallback(DWORD idInst, HCONV hConv, UINT wCmd) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    std::vector<Conversation*> affected;
    // A null hConv takes in all conversations of the instance. The pointers stay good, as map
    // elements do not move and no callback runs in this function.
    for (auto& [handle, conversation] : state().conversations)
        if (conversation.instance == idInst && (!hConv || HCONV(handle) == hConv))
            affected.push_back(&conversation);
    // A named conversation must belong to this instance. Without a name, having no conversations
    // is no error.
    if (hConv && affected.empty()) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    switch (wCmd) {
    case EC_QUERYWAITING:
        return std::any_of(affected.begin(), affected.end(),
                           [](const Conversation* c) { return !c->held.empty(); });
    case EC_DISABLE:
        // From now on server_message queues what arrives instead of serving it.
        for (Conversation* conversation : affected)
            conversation->blocked = true;
        return TRUE;
    case EC_ENABLEALL:
    case EC_ENABLEONE:
        for (Conversation* conversation : affected) {
            // Both commands lift the block; the mark tells them apart, and EC_ENABLEALL clears one
            // left by an earlier EC_ENABLEONE.
            conversation->blocked = false;
            conversation->unblock_one = wCmd == EC_ENABLEONE;
            // Posted, not sent, so the held messages are served when the task next retrieves
            // messages and not inside this call.
            if (!conversation->held.empty() && conversation->window)
                ::PostMessage(conversation->window, WM_DDEML_RESUME, 0, 0);
        }
        return TRUE;
    default:
        fail(instance, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
}
