// Instances: DdeInitialize, DdeUninitialize and the errors they keep.
#include "ddeml/conversations.h"
#include "ddeml/ddeml_state.h"
#include "ddeml/ddeml_windows.h"
#include "ddeml/services.h"
#include "entry_points.h"

namespace kx::platform::ddeml {

namespace {

// Everything an instance holds goes: conversations, names, string and data handles.
void tear_down(DWORD id) {
    // The handles are collected first, because ending a conversation while walking the map could
    // invalidate the iterator.
    std::vector<HCONV> conversations;
    for (const auto& [handle, conversation] : state().conversations)
        if (conversation.instance == id)
            conversations.push_back(HCONV(handle));
    for (HCONV handle : conversations)
        end_conversation(handle);
    // Looked up only now, after the conversations have ended, so that no pointer is kept across
    // that work. The record itself is erased last, as the steps before it still read it.
    Instance* instance = find_instance(id);
    if (!instance)
        return;
    unregister_services(*instance, 0);
    release_held_atoms(*instance);
    std::erase_if(state().data, [&](const auto& entry) { return entry.second.owner == id; });
    state().instance_of_window.erase(instance->window.value());
    state().instances.erase(id);
}

} // namespace

void instance_window_gone(HWND window) {
    // After DdeUninitialize the window is no longer in the map and nothing happens here; this does
    // the work when the window is destroyed in another way.
    if (Instance* instance = instance_of_window(window))
        tear_down(instance->id);
}

} // namespace kx::platform::ddeml

using namespace kx::platform::ddeml;

UINT kx::api::DdeInitialize(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD afCmd, DWORD) {
    if (!pidInst || !pfnCallback)
        return DMLERR_INVALIDPARAMETER;
    if (*pidInst) {
        // An instance of the task changes its filters; its class and commands stay.
        Instance* instance = own_instance(*pidInst);
        if (!instance)
            return DMLERR_INVALIDPARAMETER;
        // Class and command bits come from the old flags, all others from the call, so a
        // client-only instance stays client-only.
        instance->flags =
            (instance->flags & (APPCLASS_MASK | APPCMD_MASK)) | (afCmd & ~(APPCLASS_MASK | APPCMD_MASK));
        instance->callback = pfnCallback;
        return DMLERR_NO_ERROR;
    }
    if ((afCmd & APPCLASS_MASK) != APPCLASS_STANDARD)
        return DMLERR_DLL_USAGE; // monitors are not supported
    // The window comes first, so a failure leaves no half-made instance behind.
    HWND window = create_instance_window();
    if (!window)
        return DMLERR_SYS_ERROR;
    const DWORD id = state().next_handle();
    Instance& instance = state().instances[id];
    instance.id = id;
    instance.task = GetCurrentTask();
    instance.callback = pfnCallback;
    instance.flags = afCmd;
    // A client-only instance refuses server transactions through the same flags that a server
    // would set.
    if (instance.client_only())
        instance.flags |= CBF_FAIL_ALLSVRXACTIONS;
    instance.window = window;
    state().instance_of_window[window.value()] = id;
    *pidInst = id;
    return DMLERR_NO_ERROR;
}

BOOL kx::api::DdeUninitialize(DWORD idInst) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    // Copied because tear_down erases the record. Tearing down before DestroyWindow means that the
    // window's WM_NCDESTROY finds no instance and does not repeat the work.
    HWND window = instance->window;
    tear_down(idInst);
    ::DestroyWindow(window);
    return TRUE;
}

UINT kx::api::DdeGetLastError(DWORD idInst) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return DMLERR_DLL_NOT_INITIALIZED;
    // Reading the error clears it, so a second call reports none until something fails again.
    const UINT error = instance->last_error;
    instance->last_error = DMLERR_NO_ERROR;
    return error;
}
