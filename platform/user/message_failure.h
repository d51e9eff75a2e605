// What a window procedure answers for a message that it could not handle for want of memory.
#pragma once

#include <win/user.h>

namespace kx::platform {

// FALSE for WM_NCCREATE and -1 for WM_CREATE, so that the window is not made; 0 for the rest.
constexpr LRESULT message_failure(UINT message) {
    return message == WM_CREATE ? -1 : 0;
}

} // namespace kx::platform
