/*
 * Keeps the session's DDEML records in maps keyed by handle or window, and runs the application's
 * callbacks against them. Window lookups go in two steps, from the window to an id and from there
 * to the record, so a record that is gone gives null. Pointers from these lookups hold only until
 * the record is erased, which a callback can bring about; code that calls back keeps the id and
 * looks it up again. Data objects enter through add_data and leave through free_data or
 * take_given_data.
 */
#include "ddeml/ddeml_state.h"

#include "kernel/atom_table.h"
#include "kernel/session.h"

namespace kx::platform::ddeml {

State& state() {
    return session_local<State>();
}

Instance* find_instance(DWORD id) {
    auto found = state().instances.find(id);
    return found == state().instances.end() ? nullptr : &found->second;
}

Instance* instance_of_window(HWND window) {
    auto& by_window = state().instance_of_window;
    auto found = by_window.find(window.value());
    return found == by_window.end() ? nullptr : find_instance(found->second);
}

Conversation* find_conversation(HCONV handle) {
    auto found = state().conversations.find(handle.value());
    return found == state().conversations.end() ? nullptr : &found->second;
}

Conversation* conversation_of_window(HWND window) {
    auto& by_window = state().conversation_of_window;
    auto found = by_window.find(window.value());
    return found == by_window.end() ? nullptr : find_conversation(HCONV(found->second));
}

DataObject* find_data(HDDEDATA handle) {
    auto found = state().data.find(handle.value());
    return found == state().data.end() ? nullptr : &found->second;
}

// An id of another task's instance gives null just as an unknown one does, so callers need no
// separate check of ownership.
Instance* own_instance(DWORD id) {
    Instance* instance = find_instance(id);
    return instance && instance->task == GetCurrentTask() ? instance : nullptr;
}

UINT fail(Instance* instance, UINT error) {
    if (instance)
        instance->last_error = error;
    return error;
}

void fail_in_task(UINT error) {
    const HTASK task = GetCurrentTask();
    for (auto& [id, instance] : state().instances)
        if (instance.task == task)
            instance.last_error = error;
}

namespace {

// Types outside these four cannot be skipped by a flag and so reach the callback.
bool skipped(DWORD flags, UINT type) {
    switch (type) {
    case XTYP_CONNECT_CONFIRM:
        return flags & CBF_SKIP_CONNECT_CONFIRMS;
    case XTYP_REGISTER:
        return flags & CBF_SKIP_REGISTRATIONS;
    case XTYP_UNREGISTER:
        return flags & CBF_SKIP_UNREGISTRATIONS;
    case XTYP_DISCONNECT:
        return flags & CBF_SKIP_DISCONNECTS;
    default:
        return false;
    }
}

} // namespace

HDDEDATA call_back(DWORD id, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                   DWORD data1, DWORD data2) {
    Instance* instance = find_instance(id);
    if (!instance || !instance->callback || skipped(instance->flags, type))
        return HDDEDATA();
    PFNCALLBACK callback = instance->callback;
    ++instance->callback_depth;
    HDDEDATA result = callback(type, format, conversation, hsz1, hsz2, data, data1, data2);
    // The callback may have removed its own instance, so the record is looked up anew before the
    // depth is counted down.
    if (Instance* after = find_instance(id))
        --after->callback_depth;
    return result;
}

HDDEDATA call_back_with_data(DWORD id, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                             DataObject data, DWORD data1, DWORD data2) {
    // Marking the object as received keeps the callback from freeing or extending it, and makes
    // take_given_data refuse it as an answer. That leaves its end to the free_data below.
    data.owner = id;
    data.received = true;
    data.app_owned = false;
    const HDDEDATA handed = add_data(std::move(data));
    HDDEDATA result = call_back(id, type, format, conversation, hsz1, hsz2, handed, data1, data2);
    free_data(handed);
    return result;
}

HDDEDATA add_data(DataObject object) {
    const DWORD handle = state().next_handle();
    state().data.emplace(handle, std::move(object));
    return HDDEDATA(handle);
}

void free_data(HDDEDATA handle) {
    state().data.erase(handle.value());
}

std::optional<DataObject> take_given_data(DWORD instance, HDDEDATA handle) {
    DataObject* object = find_data(handle);
    if (!object || object->owner != instance || object->received)
        return std::nullopt;
    // An object the application owns is copied and stays usable for further sends; any other is
    // moved out and its handle ends here.
    if (object->app_owned)
        return *object;
    DataObject taken = std::move(*object);
    free_data(handle);
    return taken;
}

ATOM hold_atom(Instance& instance, ATOM atom) {
    // The atom table's use is taken before the instance's count goes up, so release_held_atoms
    // gives back no more than was taken: a count of 3 means three deletions.
    if (!atom || !global_atoms().keep(atom))
        return 0;
    ++instance.string_uses[atom];
    return atom;
}

void release_held_atoms(Instance& instance) {
    for (auto& [atom, uses] : instance.string_uses)
        for (; uses > 0; --uses)
            GlobalDeleteAtom(atom);
    instance.string_uses.clear();
}

UINT timeout_error(UINT type) {
    // The flag bits are masked off first, so XTYP_ADVSTART with XTYPF_ACKREQ still finds its case.
    switch (type & ~(XTYPF_NODATA | XTYPF_ACKREQ)) {
    case XTYP_REQUEST:
        return DMLERR_DATAACKTIMEOUT;
    case XTYP_POKE:
        return DMLERR_POKEACKTIMEOUT;
    case XTYP_EXECUTE:
        return DMLERR_EXECACKTIMEOUT;
    case XTYP_ADVSTART:
        return DMLERR_ADVACKTIMEOUT;
    default:
        return DMLERR_UNADVACKTIMEOUT;
    }
}

} // namespace kx::platform::ddeml
