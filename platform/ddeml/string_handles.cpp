// String handles: global atoms that each instance counts for itself.
#include "ddeml/ddeml_state.h"
#include "entry_points.h"

#include <cstring>
#include <string>

using namespace kx::platform::ddeml;

namespace {

// Both accepted values lead to the same handling: the text is stored and returned without
// conversion.
bool known_code_page(int code_page) {
    return code_page == 0 || code_page == CP_WINANSI;
}

} // namespace

HSZ kx::api::DdeCreateStringHandle(DWORD idInst, LPCSTR psz, int iCodePage) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return HSZ();
    if (!psz || !known_code_page(iCodePage)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return HSZ();
    }
    const ATOM atom = GlobalAddAtom(psz);
    if (!atom) {
        // An empty string or one over 255 characters is the caller's error; a failure with any
        // other length is reported as lack of memory.
        fail(instance, *psz && std::strlen(psz) <= 255 ? DMLERR_MEMORY_ERROR : DMLERR_INVALIDPARAMETER);
        return HSZ();
    }
    // Counts this instance's uses next to the global one, so creating the same string twice takes
    // two frees.
    ++instance->string_uses[atom];
    return HSZ(atom);
}

BOOL kx::api::DdeFreeStringHandle(DWORD idInst, HSZ hsz) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    // Only a handle this instance has counted can be freed, which keeps it from giving back uses
    // that others hold. After two creates, two frees succeed and a third fails.
    auto held = instance->string_uses.find(ATOM(hsz.value()));
    if (!hsz || held == instance->string_uses.end()) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    // The atom is read from the entry before the erase below can invalidate it.
    GlobalDeleteAtom(held->first);
    if (--held->second == 0)
        instance->string_uses.erase(held);
    return TRUE;
}

BOOL kx::api::DdeKeepStringHandle(DWORD idInst, HSZ hsz) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return FALSE;
    if (!hold_atom(*instance, ATOM(hsz.value()))) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    return TRUE;
}

DWORD kx::api::DdeQueryString(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int iCodePage) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return 0;
    // Room for the longest atom name, 255 characters, and its terminator.
    char name[256];
    const UINT length = GlobalGetAtomName(ATOM(hsz.value()), name, sizeof name);
    if (!length || !known_code_page(iCodePage)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    // Without a buffer the caller learns the length, terminator not counted.
    if (!psz)
        return length;
    // Must come before the subtraction below, where an unsigned zero would wrap to a huge limit.
    if (cchMax == 0)
        return 0;
    // One place is kept for the terminator: a name of 8 characters with cchMax 5 is cut to 4, and
    // 4 is returned.
    const DWORD copied = std::min<DWORD>(length, cchMax - 1);
    std::memcpy(psz, name, copied);
    psz[copied] = '\0';
    return copied;
}

// Orders by handle value, not by the text, so the result is no alphabetical order.
int kx::api::DdeCmpStringHandles(HSZ hsz1, HSZ hsz2) {
    return hsz1 == hsz2 ? 0 : hsz1 < hsz2 ? -1 : 1;
}
