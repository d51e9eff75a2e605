// Data handles: objects of an instance, valid until freed, or, when a callback received them, until
// it returns.
#include "ddeml/ddeml_state.h"
#include "entry_points.h"

#include <cstring>

using namespace kx::platform::ddeml;

namespace {

// A data object the calling task may use; none (with the error recorded) for a stale handle.
DataObject* usable(HDDEDATA handle) {
    DataObject* object = find_data(handle);
    if (!object || !own_instance(object->owner)) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    return object;
}

// The largest object: what a 32-bit size can reach without wrapping.
constexpr DWORD largest_object = 0x7FFFFFFF;

} // namespace

HDDEDATA kx::api::DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ hszItem,
                                      UINT wFmt, UINT afCmd) {
    Instance* instance = own_instance(idInst);
    if (!instance)
        return HDDEDATA();
    if (cb > largest_object || (afCmd & ~HDATA_APPOWNED)) {
        fail(instance, DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    DataObject object{.owner = idInst,
                      .format = wFmt,
                      .item = ATOM(hszItem.value()),
                      .app_owned = bool(afCmd & HDATA_APPOWNED)};
    object.bytes.assign(cb, 0);
    if (pSrc && cb)
        std::memcpy(object.bytes.data(), pSrc + cbOff, cb);
    return add_data(std::move(object));
}

HDDEDATA kx::api::DdeAddData(HDDEDATA hData, LPBYTE pSrc, DWORD cb, DWORD cbOff) {
    DataObject* object = usable(hData);
    if (!object)
        return HDDEDATA();
    if (object->received || object->accessed || !pSrc || cb > largest_object || cbOff > largest_object - cb) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return HDDEDATA();
    }
    if (object->bytes.size() < std::size_t(cbOff) + cb)
        object->bytes.resize(std::size_t(cbOff) + cb, 0);
    std::memcpy(object->bytes.data() + cbOff, pSrc, cb);
    return hData;
}

DWORD kx::api::DdeGetData(HDDEDATA hData, LPBYTE pDst, DWORD cbMax, DWORD cbOff) {
    DataObject* object = usable(hData);
    if (!object)
        return 0;
    const std::size_t size = object->bytes.size();
    if (cbOff > size) {
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return 0;
    }
    if (!pDst)
        return DWORD(size);
    const std::size_t copied = std::min<std::size_t>(cbMax, size - cbOff);
    if (copied)
        std::memcpy(pDst, object->bytes.data() + cbOff, copied);
    return DWORD(copied);
}

LPBYTE kx::api::DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize) {
    DataObject* object = usable(hData);
    if (!object)
        return nullptr;
    ++object->accessed;
    if (pcbDataSize)
        *pcbDataSize = DWORD(object->bytes.size());
    // An empty object still has an address.
    if (object->bytes.empty())
        object->bytes.reserve(1);
    return object->bytes.data();
}

BOOL kx::api::DdeUnaccessData(HDDEDATA hData) {
    DataObject* object = usable(hData);
    if (!object)
        return FALSE;
    if (object->accessed > 0)
        --object->accessed;
    return TRUE;
}

BOOL kx::api::DdeFreeDataHandle(HDDEDATA hData) {
    DataObject* object = usable(hData);
    if (!object)
        return FALSE;
    if (object->received) {
        // Freed by DDEML when the callback that received it returns.
        fail_in_task(DMLERR_INVALIDPARAMETER);
        return FALSE;
    }
    free_data(hData);
    return TRUE;
}
