// Version and time.
#include "kernel/session_state.h"

using namespace kx::platform;

namespace {
constexpr WORD dos_version = 0x0600; // MS-DOS 6.0, major in the high byte
}

DWORD GetVersion() {
    return static_cast<DWORD>(session().windows_version) | (DWORD(dos_version) << 16);
}

DWORD GetTickCount() {
    return session().clock.ticks();
}
DWORD GetCurrentTime() {
    return session().clock.ticks();
}

void GetLocalTime(LPSYSTEMTIME time) {
    if (time)
        *time = session().clock.local_time();
}
