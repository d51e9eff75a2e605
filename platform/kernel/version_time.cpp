// Version, the Windows directory and time.
#include "entry_points.h"
#include "kernel/session_state.h"

#include <cstring>

using namespace kx::platform;

namespace {
constexpr WORD dos_version = 0x0600; // MS-DOS 6.0, major in the high byte
}

DWORD kx::api::GetVersion() {
    // The Windows version fills the low word and the DOS version the high one, here 0x0600 in the
    // top 16 bits.
    return static_cast<DWORD>(session().windows_version) | (DWORD(dos_version) << 16);
}

UINT kx::api::GetWindowsDirectory(LPSTR buffer, UINT size) {
    const std::string path = windows_directory().string();
    // The size must exceed the length to leave room for the final null: a 10-character path needs
    // 11, and with less the buffer stays untouched.
    if (!buffer || size <= path.size())
        return UINT(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return UINT(path.size());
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
