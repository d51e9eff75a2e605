// Version and time.
#include "entry_points.h"
#include "kernel/session_state.h"

using namespace kx::platform;

namespace {
constexpr WORD dos_version = 0x0600; // MS-DOS 6.0, major in the high byte
}

DWORD kx::api::GetVersion() {
    return static_cast<DWORD>(session().windows_version) | (DWORD(dos_version) << 16);
}

DWORD kx::api::GetTickCount() {
    return session().clock.ticks();
}
DWORD kx::api::GetCurrentTime() {
    return session().clock.ticks();
}

void kx::api::GetLocalTime(LPSYSTEMTIME time) {
    if (time)
        *time = session().clock.local_time();
}
