// The client's side: DdeClientTransaction, DdeAbandonTransaction and the answers that end them.
#include "ddeml/conversations.h"
#include "ddeml/dde_blocks.h"
#include "ddeml/ddeml_windows.h"
#include "entry_points.h"
#include "kernel/atom_table.h"
#include "user/wait_for_input.h"

#include <dde.h>

#include <algorithm>

namespace kx::platform::ddeml {
namespace {

// The option bits a client may add to XTYP_ADVSTART. valid_type refuses any other addition, and
// transact keeps just these two in the transaction's options, from which acknowledged later builds
// the link.
constexpr UINT advise_flags = XTYPF_NODATA | XTYPF_ACKREQ;

// Strips the option bits of an advise start so that a switch can name it: XTYP_ADVSTART |
// XTYPF_NODATA is 0x1034, its masked part 0x30 matches, and the result is 0x1030. Other types come
// back unchanged, so a stray bit on them matches no case.
UINT base_type(UINT type) {
    return (type & XTYP_MASK) == (XTYP_ADVSTART & XTYP_MASK) ? XTYP_ADVSTART : type;
}

// Transactions are appended as they are sent, so the first match is the oldest one. That matters
// because an answer names an item or a block, not a transaction id.
std::deque<Transaction>::iterator find_transaction(Conversation& conversation, auto&& matches) {
    return std::find_if(conversation.transactions.begin(), conversation.transactions.end(), matches);
}

// The answer the transaction ends with.
struct Outcome {
    // The acknowledgement's low word. It reaches the callback as its last argument, or a
    // synchronous caller through pdwResult.
    WORD status = 0;
    UINT error = DMLERR_NO_ERROR;
    std::optional<DataObject> data; // a request's data
};

// Ends a transaction: a synchronous one keeps its outcome for its caller, an asynchronous one is
// told through XTYP_XACT_COMPLETE. False when the callback blocked: nothing has changed then.
bool complete(HCONV handle, DWORD id, Outcome outcome) {
    // The callers have just found both the conversation and the transaction, so neither lookup is
    // checked here.
    Conversation* conversation = find_conversation(handle);
    auto at = find_transaction(*conversation, [&](const Transaction& t) { return t.id == id; });
    Transaction& transaction = *at;
    const DWORD instance = conversation->instance;
    // A synchronous record stays in the queue with done set: wait_for stops on it, and transact
    // takes the result and erases it.
    if (transaction.sync) {
        transaction.done = true;
        transaction.status = outcome.status;
        transaction.error = outcome.error;
        if (outcome.data) {
            outcome.data->owner = instance;
            transaction.result = add_data(std::move(*outcome.data));
        } else if (outcome.error == DMLERR_NO_ERROR) {
            // Success without data still has to look different from failure, so the result is 1;
            // on an error it keeps its default.
            transaction.result = HDDEDATA(1);
        }
        return true;
    }
    // An abandoned transaction skips the callback and is simply erased below.
    if (!transaction.abandoned) {
        // The callback may start transactions or end the conversation, so it gets values copied
        // beforehand and not references into the record.
        const Transaction copy = transaction;
        const HSZ topic(conversation->topic), item(copy.item);
        const HDDEDATA result =
            outcome.data
                ? call_back_with_data(instance, XTYP_XACT_COMPLETE, copy.format, handle, topic, item,
                                      std::move(*outcome.data), copy.id, outcome.status)
                : call_back(instance, XTYP_XACT_COMPLETE, copy.format, handle, topic, item,
                            HDDEDATA(outcome.error == DMLERR_NO_ERROR ? 1 : 0), copy.id, outcome.status);
        // Leaving before the erase keeps the transaction in place, so the same message can be
        // served again once the conversation is unblocked.
        if (result == CBR_BLOCK)
            return false;
        if (outcome.error != DMLERR_NO_ERROR)
            fail(find_instance(instance), outcome.error);
        // The callback may have ended the conversation. The message still counts as taken then, as
        // there is nothing left to hold it for.
        conversation = find_conversation(handle);
        if (!conversation)
            return true;
    }
    std::erase_if(conversation->transactions, [&](const Transaction& t) { return t.id == id && !t.sync; });
    return true;
}

// Whether a message will call the client's callback (and may so be held back).
bool calls_back(Conversation& conversation, const MSG& msg) {
    // The high word is the block for an execute's acknowledgement and the item atom otherwise.
    const WORD second = HIWORD(msg.lParam);
    if (msg.message == WM_DDE_DATA) {
        auto block = read_data_block(HGLOBAL(LOWORD(msg.lParam)));
        // Data that answers a request goes on to the search below. A notice without a readable
        // block is treated as advise data.
        if (!block || !(block->flags & block_response))
            return true; // advise data
    }
    auto at = find_transaction(conversation, [&](const Transaction& t) {
        return t.type == XTYP_EXECUTE ? t.commands.value() == second : t.item == second;
    });
    // Answers to synchronous or abandoned transactions run no callback, so they are served even
    // while the conversation is blocked.
    return at != conversation.transactions.end() && !at->sync && !at->abandoned;
}

// Ends the transaction that a WM_DDE_ACK answers, then settles who owns its atom and block and
// updates the advise links. Returns false when the callback blocked; nothing is released then,
// because the message will be served again.
bool acknowledged(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const WORD status = LOWORD(msg.lParam);
    const WORD second = HIWORD(msg.lParam);
    // An execute has no item, so it is recognised by the handle of its commands block.
    // Transactions already done are passed over, so that a second answer for the same item reaches
    // the next one waiting.
    auto at = find_transaction(*conversation, [&](const Transaction& t) {
        return !t.done && (t.type == XTYP_EXECUTE ? t.commands.value() == second : t.item == second);
    });
    if (at == conversation->transactions.end())
        return true; // an answer to nothing: dropped
    // A copy, because complete may erase the record while its type, item and blocks are still
    // needed below.
    const Transaction transaction = *at;
    const bool positive = status & DDE_FACK;
    // The positive bit is tested first, then busy: 0x8000 gives no error, 0x4000 gives DMLERR_BUSY
    // and 0 gives DMLERR_NOTPROCESSED.
    Outcome outcome{status, positive               ? UINT(DMLERR_NO_ERROR)
                            : (status & DDE_FBUSY) ? UINT(DMLERR_BUSY)
                                                   : UINT(DMLERR_NOTPROCESSED)};
    if (!complete(handle, transaction.id, std::move(outcome)))
        return false;

    // The commands block remains the client's until it is acknowledged. For the other types the
    // acknowledgement brings back an atom reference, which ends here.
    if (transaction.type == XTYP_EXECUTE)
        free_block(transaction.commands);
    else
        GlobalDeleteAtom(second);
    // A server that refuses a poke or an advise leaves its block to the sender; one that accepts
    // has taken it over.
    if (!positive && (transaction.type == XTYP_POKE || transaction.type == XTYP_ADVSTART))
        free_block(transaction.block);
    // The callback inside complete may have ended the conversation, and its links went with it.
    conversation = find_conversation(handle);
    if (!conversation)
        return true;
    auto& links = conversation->links;
    auto link = std::find_if(links.begin(), links.end(), [&](const AdviseLink& l) {
        return l.item == transaction.item && l.format == transaction.format;
    });
    // A link that exists already is not added twice. That is the normal case after DdeReconnect,
    // which moves the links over before the server has confirmed them.
    if (transaction.type == XTYP_ADVSTART && positive && link == links.end()) {
        // The link holds an atom reference of its own, given back when the link is erased or the
        // conversation dropped.
        global_atoms().keep(transaction.item);
        links.push_back({.item = transaction.item,
                         .format = transaction.format,
                         .deferred = bool(transaction.options & XTYPF_NODATA),
                         .ack_required = bool(transaction.options & XTYPF_ACKREQ)});
        // push_back may have moved the elements, so the iterator is set anew before the tests
        // below use it.
        link = links.end() - 1;
    }
    // A refused start removes the link if it was there before, as when a server turns down a link
    // renewed by DdeReconnect.
    if (link != links.end() && transaction.type == XTYP_ADVSTART && !positive) {
        GlobalDeleteAtom(link->item);
        links.erase(link);
    } else if (link != links.end() && transaction.type == XTYP_ADVSTOP && positive) {
        // A refused stop leaves the link as it is, and its data goes on reaching the callback.
        GlobalDeleteAtom(link->item);
        links.erase(link);
    }
    return true;
}

// Serves WM_DDE_DATA, either as the answer to a request or as news on an advise link, then frees
// the block and acknowledges as its flags demand. Returns false when the callback blocked, with
// block and atom untouched for the next attempt.
bool data_arrived(HCONV handle, const MSG& msg) {
    Conversation* conversation = find_conversation(handle);
    const HGLOBAL posted(LOWORD(msg.lParam));
    const ATOM item = HIWORD(msg.lParam);
    const auto block = read_data_block(posted);
    // Without a block the flags are 0: the message is then handled as a link's notice and is
    // neither freed nor acknowledged.
    const WORD flags = block ? block->flags : 0;
    const DWORD instance = conversation->instance;
    WORD status = DDE_FACK;

    // An answer to a request is acknowledged positively even when no request waits for it any
    // more.
    if (block && (flags & block_response)) {
        auto at = find_transaction(*conversation, [&](const Transaction& t) {
            return !t.done && t.type == XTYP_REQUEST && t.item == item;
        });
        if (at != conversation->transactions.end() &&
            !complete(handle, at->id,
                      {0, DMLERR_NO_ERROR,
                       DataObject{.bytes = block->bytes, .format = block->format, .item = item}}))
            return false;
    } else {
        auto& links = conversation->links;
        auto link = std::find_if(links.begin(), links.end(), [&](const AdviseLink& l) {
            // A notice without a block states no format, so the first link on the item takes it.
            return l.item == item && (!block || l.format == block->format);
        });
        if (link == links.end()) {
            // No link wants this data, so an acknowledgement, if demanded, will be negative.
            status = 0;
        } else {
            // Topic and format are copied, since the callback may remove the link or the whole
            // conversation.
            const HSZ topic(conversation->topic);
            const UINT format = link->format;
            const HDDEDATA result =
                block ? call_back_with_data(
                            instance, XTYP_ADVDATA, format, handle, topic, HSZ(item),
                            DataObject{.bytes = block->bytes, .format = block->format, .item = item}, 0, 0)
                      : call_back(instance, XTYP_ADVDATA, format, handle, topic, HSZ(item), HDDEDATA(), 0, 0);
            if (result == CBR_BLOCK)
                return false;
            // The callback's answer becomes the acknowledgement, cut down to the bits defined for
            // one. A result of 0 therefore refuses the data.
            status = WORD(result.value()) & (DDE_FACK | DDE_FBUSY | DDE_FAPPSTATUS);
        }
    }
    conversation = find_conversation(handle);
    const bool ack = flags & block_ack_required;
    // A block marked for release is freed here unless an acknowledgement is demanded and is
    // negative. With both flags set, status 0 leaves the block to the server, while DDE_FACK frees
    // it.
    if (flags & block_release && (!ack || (status & DDE_FACK)))
        free_block(posted);
    // The acknowledgement carries the item atom back with its reference, so the atom is deleted
    // here just when none is posted.
    if (ack && conversation &&
        post_dde(conversation->partner, WM_DDE_ACK, conversation->window, MAKELPARAM(status, item)))
        return true;
    GlobalDeleteAtom(item);
    return true;
}

// Posts what the transaction asks for; the block it sent, or none when it could not be posted.
struct Sent {
    bool posted = false;
    // Null for a request or an advise stop even when posted, as those messages carry no block.
    HGLOBAL block;
};
Sent send(Conversation& conversation, UINT type, ATOM item, UINT format, const BYTE* data, std::size_t size) {
    UINT message = 0;
    HGLOBAL block;
    // The low word is the format for a request or an advise stop. The cases below replace it with
    // the block, or with 0 for an execute, whose block goes in the high word.
    WORD low = format;
    switch (base_type(type)) {
    case XTYP_REQUEST:
        message = WM_DDE_REQUEST;
        break;
    case XTYP_POKE:
        message = WM_DDE_POKE;
        block = make_data_block(block_release, format, data, size);
        low = block.value();
        break;
    case XTYP_EXECUTE:
        message = WM_DDE_EXECUTE;
        block = make_commands_block(data, size);
        low = 0;
        break;
    case XTYP_ADVSTART:
        message = WM_DDE_ADVISE;
        block = make_advise_block({bool(type & XTYPF_NODATA), bool(type & XTYPF_ACKREQ), format});
        low = block.value();
        break;
    case XTYP_ADVSTOP:
        message = WM_DDE_UNADVISE;
        break;
    }
    // These message types cannot go out without their block; nothing has been posted or kept yet,
    // so there is nothing to undo.
    if (message != WM_DDE_REQUEST && message != WM_DDE_UNADVISE && !block)
        return {};
    const WORD second = message == WM_DDE_EXECUTE ? block.value() : item;
    // The message takes one atom reference with it, separate from the caller's own; a failed post
    // gives it back below.
    if (message != WM_DDE_EXECUTE)
        global_atoms().keep(item);
    if (!post_dde(conversation.partner, message, conversation.window, MAKELPARAM(low, second))) {
        free_block(block);
        if (message != WM_DDE_EXECUTE)
            GlobalDeleteAtom(item);
        return {};
    }
    return {true, block};
}

bool valid_type(UINT type, ATOM item, UINT format) {
    switch (base_type(type)) {
    case XTYP_ADVSTART:
        // base_type compares just the masked bits, so stray bits elsewhere in an advise start have
        // to be caught here.
        if (type & ~(XTYP_ADVSTART | advise_flags))
            return false;
        [[fallthrough]];
    case XTYP_REQUEST:
    case XTYP_POKE:
    case XTYP_ADVSTOP:
        // An item of 0 or a format of 0 is refused for these types; an execute needs neither.
        return item && format;
    case XTYP_EXECUTE:
        return true;
    default:
        return false;
    }
}

bool deadline_passed(DWORD deadline) {
    // The signed difference stays right when the tick count wraps: with a deadline of 0x10 and a
    // count of 0xFFFFFFF0 it is -32, not yet passed. This holds while the two lie less than 2^31
    // ms apart.
    return std::int32_t(GetTickCount() - deadline) >= 0;
}

// Takes and dispatches messages until the transaction has its answer, the conversation ends, the
// time is up or the task is asked to quit.
void wait_for(HCONV handle, DWORD id, DWORD timeout) {
    const DWORD deadline = GetTickCount() + timeout;
    for (;;) {
        // Looked up in each round, because a dispatched message may have ended the conversation or
        // changed its queue.
        Conversation* conversation = find_conversation(handle);
        if (!conversation)
            return;
        auto at = find_transaction(*conversation, [&](const Transaction& t) { return t.id == id; });
        if (at == conversation->transactions.end() || at->done)
            return;
        MSG msg;
        if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_QUIT) {
                // The quit message is put back for the task's own message loop. The transaction is
                // not done, so transact treats it like a timeout.
                PostQuitMessage(msg.wParam);
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // The deadline is looked at when the queue is empty, so messages already waiting are
        // dispatched even with a timeout of 0.
        if (deadline_passed(deadline) || !wait_for_input_until(deadline))
            return;
    }
}

} // namespace

void client_message(HWND window, const MSG& msg) {
    Conversation* conversation = conversation_of_window(window);
    const HWND from(msg.wParam);
    // While connecting, an acknowledgement answers WM_DDE_INITIATE and carries the service and
    // topic atoms, not a status and an item.
    if (conversation->connecting && msg.message == WM_DDE_ACK) {
        initiate_answered(*conversation, from, LOWORD(msg.lParam), HIWORD(msg.lParam));
        return;
    }
    // Messages from a stranger, or after the conversation has ended, are not served, but the atoms
    // and blocks they bring are released.
    if (!conversation->connected || from != conversation->partner) {
        discard_message(msg);
        return;
    }
    // Tested before the block, so the end of a conversation is not held back.
    if (msg.message == WM_DDE_TERMINATE) {
        partner_terminated(conversation->handle);
        return;
    }
    // Held messages keep their order of arrival. Those that call nothing back pass, so a
    // synchronous transaction can still get its answer.
    if (conversation->blocked && calls_back(*conversation, msg)) {
        conversation->held.push_back(msg);
        return;
    }
    const HCONV handle = conversation->handle;
    bool taken = true;
    if (msg.message == WM_DDE_ACK)
        taken = acknowledged(handle, msg);
    else if (msg.message == WM_DDE_DATA)
        taken = data_arrived(handle, msg);
    else
        discard_message(msg);
    after_serving(handle, msg, taken);
}

} // namespace kx::platform::ddeml

using namespace kx::platform::ddeml;

namespace {

HDDEDATA transact(const BYTE* data, std::size_t size, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                  DWORD dwTimeout, LPDWORD pdwResult) {
    Conversation* conversation = find_conversation(hConv);
    Instance* instance = conversation ? own_instance(conversation->instance) : nullptr;
    // Without an instance of the caller's own there is no place for the error, so it is recorded
    // for the task. A server's side cannot start transactions.
    if (!instance || !conversation->client) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    const ATOM item = ATOM(hszItem.value());
    if (!valid_type(wType, item, wFmt)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    if (!conversation->connected) {
        fail(instance, DMLERR_NO_CONV_ESTABLISHED);
        return HDDEDATA();
    }
    const bool sync = dwTimeout != TIMEOUT_ASYNC;
    // A synchronous transaction dispatches messages while it waits, so it may neither nest in
    // another one nor start inside a callback. Asynchronous ones may.
    if (sync && (instance->waiting_sync || instance->callback_depth > 0)) {
        fail(instance, DMLERR_REENTRANCY);
        return HDDEDATA();
    }
    const Sent sent = send(*conversation, wType, item, wFmt, data, size);
    if (!sent.posted) {
        fail(instance, DMLERR_POSTMSG_FAILED);
        return HDDEDATA();
    }
    const UINT type = base_type(wType);
    // The id is raised first, so the first transaction gets one more than the counter's starting
    // value.
    const DWORD id = ++instance->last_transaction;
    conversation->transactions.push_back({.id = id,
                                          .type = type,
                                          .format = wFmt,
                                          .item = item,
                                          .commands = type == XTYP_EXECUTE ? sent.block : HGLOBAL(),
                                          .options = UINT(wType & advise_flags),
                                          .block = sent.block,
                                          .sync = sync});
    if (!sync) {
        if (pdwResult)
            *pdwResult = id;
        return HDDEDATA(1);
    }

    // Messages dispatched during the wait may end the instance or the conversation, so both are
    // looked up again by id and handle afterwards.
    const DWORD instance_id = instance->id;
    instance->waiting_sync = true;
    wait_for(hConv, id, dwTimeout);
    instance = find_instance(instance_id);
    if (!instance)
        return HDDEDATA();
    instance->waiting_sync = false;
    conversation = find_conversation(hConv);
    if (!conversation) {
        fail(instance, DMLERR_NO_CONV_ESTABLISHED);
        return HDDEDATA();
    }
    auto at = std::find_if(conversation->transactions.begin(), conversation->transactions.end(),
                           [&](const Transaction& t) { return t.id == id; });
    if (at == conversation->transactions.end() || !at->done) {
        if (at != conversation->transactions.end()) {
            // The record stays, so that a late acknowledgement still finds it and can release its
            // atom and block without calling back.
            at->sync = false; // its late answer is dropped
            at->abandoned = true;
        }
        fail(instance, timeout_error(type));
        return HDDEDATA();
    }
    // Copied before the erase, which ends the record that the result lives in.
    const Transaction done = *at;
    conversation->transactions.erase(at);
    if (pdwResult)
        *pdwResult = done.status;
    if (done.error != DMLERR_NO_ERROR)
        fail(instance, done.error);
    return done.result;
}

} // namespace

HDDEDATA kx::api::DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt,
                                       UINT wType, DWORD dwTimeout, LPDWORD pdwResult) {
    // A size of -1 means that pData is not an address but a data handle, so the call goes to the
    // overload that takes one.
    if (cbData == DWORD(-1))
        return ::DdeClientTransaction(HDDEDATA(DWORD(reinterpret_cast<std::uintptr_t>(pData))), hConv,
                                      hszItem, wFmt, wType, dwTimeout, pdwResult);
    return transact(pData, pData ? cbData : 0, hConv, hszItem, wFmt, wType, dwTimeout, pdwResult);
}

HDDEDATA kx::api::DdeClientTransaction(HDDEDATA hData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                                       DWORD dwTimeout, LPDWORD pdwResult) {
    Conversation* conversation = find_conversation(hConv);
    const DWORD instance = conversation ? conversation->instance : 0;
    std::optional<DataObject> data = take_given_data(instance, hData);
    if (!data) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    // The bytes belong to the local data object, which outlives the call; send builds the
    // message's block from them.
    return transact(data->bytes.data(), data->bytes.size(), hConv, hszItem, wFmt, wType, dwTimeout,
                    pdwResult);
}

BOOL kx::api::DdeAbandonTransaction(DWORD idInst, HCONV hConv, DWORD idTransaction) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    bool found = false;
    for (auto& [handle, conversation] : state().conversations) {
        // No hConv means the conversations of this instance, whichever they are; idTransaction is
        // then ignored.
        if (conversation.instance != idInst || (hConv && HCONV(handle) != hConv))
            continue;
        for (Transaction& transaction : conversation.transactions) {
            if (!transaction.sync && (!hConv || !idTransaction || transaction.id == idTransaction)) {
                // Only marked, not erased: the answer still has to find the record to release what
                // was sent with it.
                transaction.abandoned = true;
                found = true;
            }
        }
    }
    // Finding nothing is an error just when one particular transaction was named.
    if (hConv && idTransaction && !found) {
        fail(instance, DMLERR_UNFOUND_QUEUE_ID);
        return FALSE;
    }
    return TRUE;
}
