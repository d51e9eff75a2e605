// The library module "DDEML", which programs load by name and whose entries they may look up.
#include <ddeml.h>
#include <kxhost.h>

namespace {

// Brings functions of different signatures to the one pointer type that the export table holds.
// The real signature is lost here, so whoever looks an entry up must cast it back to the right
// type before calling.
template <class F> FARPROC entry(F* function) {
    return reinterpret_cast<FARPROC>(function);
}

using ClientTransaction = HDDEDATA(LPBYTE, DWORD, HCONV, HSZ, UINT, UINT, DWORD, LPDWORD);

// Being an object at namespace scope, it is constructed during static initialization, without a
// call from elsewhere. A lookup through this table finds just the names listed, so a new entry
// point needs its own row. The cast on DdeClientTransaction spells out the signature, which lets
// entry deduce its type even where the name is overloaded.
const kxhost::ImageRegistration ddeml_image{kxhost::ModuleImage{
    .name = "DDEML",
    .kind = kxhost::ModuleKind::library,
    .exports =
        {
            {0, "DdeInitialize", entry(&DdeInitialize)},
            {0, "DdeUninitialize", entry(&DdeUninitialize)},
            {0, "DdeGetLastError", entry(&DdeGetLastError)},
            {0, "DdeCreateStringHandle", entry(&DdeCreateStringHandle)},
            {0, "DdeFreeStringHandle", entry(&DdeFreeStringHandle)},
            {0, "DdeKeepStringHandle", entry(&DdeKeepStringHandle)},
            {0, "DdeQueryString", entry(&DdeQueryString)},
            {0, "DdeCmpStringHandles", entry(&DdeCmpStringHandles)},
            {0, "DdeNameService", entry(&DdeNameService)},
            {0, "DdePostAdvise", entry(&DdePostAdvise)},
            {0, "DdeEnableCallback", entry(&DdeEnableCallback)},
            {0, "DdeConnect", entry(&DdeConnect)},
            {0, "DdeDisconnect", entry(&DdeDisconnect)},
            {0, "DdeReconnect", entry(&DdeReconnect)},
            {0, "DdeClientTransaction", entry(static_cast<ClientTransaction*>(&DdeClientTransaction))},
            {0, "DdeAbandonTransaction", entry(&DdeAbandonTransaction)},
            {0, "DdeCreateDataHandle", entry(&DdeCreateDataHandle)},
            {0, "DdeAddData", entry(&DdeAddData)},
            {0, "DdeGetData", entry(&DdeGetData)},
            {0, "DdeAccessData", entry(&DdeAccessData)},
            {0, "DdeUnaccessData", entry(&DdeUnaccessData)},
            {0, "DdeFreeDataHandle", entry(&DdeFreeDataHandle)},
        },
}};

} // namespace
