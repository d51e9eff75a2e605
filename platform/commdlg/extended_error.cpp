/*
 * Holds one code per session: each dialog overwrites it, and reading it leaves it in place.
 */
#include "commdlg/extended_error.h"

#include "kernel/session.h"

#include <commdlg.h>

namespace kx::platform {
namespace {

struct LastError {
    DWORD code = 0;
};

} // namespace

void set_extended_error(DWORD code) {
    session_local<LastError>().code = code;
}

} // namespace kx::platform

DWORD CommDlgExtendedError() {
    return kx::platform::session_local<kx::platform::LastError>().code;
}
