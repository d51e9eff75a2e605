// What an entry point answers when an allocation fails inside it, where that is not the null, 0 or
// FALSE of its result. An answer is a value, or a function of the entry point's arguments.
#pragma once

#include "user/message_failure.h"

#include <windows.h>

#include <cstring>

namespace kx::boundary {

// Profile reads answer as for a missing key: with the default.
inline int default_profile_string(LPCSTR defaultValue, LPSTR returned, int size) {
    if (!returned || size <= 0)
        return 0;
    std::size_t length = std::min(std::strlen(defaultValue ? defaultValue : ""), std::size_t(size - 1));
    std::memcpy(returned, defaultValue ? defaultValue : "", length);
    returned[length] = '\0';
    return int(length);
}

} // namespace kx::boundary

#define KX_FAILURE_ANSWER(name, ...)                                                                         \
    template <> struct kx::boundary::FailureAnswer<#name> { static constexpr auto value = __VA_ARGS__; };    \
    namespace kx::boundary::answered {                                                                       \
    using ::name; /* the entry point exists */                                                               \
    }

KX_FAILURE_ANSWER(DialogBox, -1)
KX_FAILURE_ANSWER(DialogBoxParam, -1)
KX_FAILURE_ANSWER(DialogBoxIndirect, -1)
KX_FAILURE_ANSWER(DialogBoxIndirectParam, -1)

KX_FAILURE_ANSWER(_lcreat, HFILE_ERROR)
KX_FAILURE_ANSWER(_lopen, HFILE_ERROR)
KX_FAILURE_ANSWER(_lread, HFILE_ERROR)
KX_FAILURE_ANSWER(_lwrite, HFILE_ERROR)
KX_FAILURE_ANSWER(_llseek, HFILE_ERROR)
KX_FAILURE_ANSWER(_lclose, HFILE_ERROR)

// A block that could not be freed is handed back.
KX_FAILURE_ANSWER(GlobalFree, [](HGLOBAL block) { return block; })
KX_FAILURE_ANSWER(LocalFree, [](HLOCAL block) { return block; })
KX_FAILURE_ANSWER(LocalFreeIn, [](WORD, HLOCAL block) { return block; })

KX_FAILURE_ANSWER(GetProfileInt, [](LPCSTR, LPCSTR, int defaultValue) { return UINT(defaultValue); })
KX_FAILURE_ANSWER(GetPrivateProfileInt,
                  [](LPCSTR, LPCSTR, int defaultValue, LPCSTR) { return UINT(defaultValue); })
KX_FAILURE_ANSWER(GetProfileString, [](LPCSTR, LPCSTR, LPCSTR defaultValue, LPSTR returned, int size) {
    return default_profile_string(defaultValue, returned, size);
})
KX_FAILURE_ANSWER(GetPrivateProfileString,
                  [](LPCSTR, LPCSTR, LPCSTR defaultValue, LPSTR returned, int size, LPCSTR) {
                      return default_profile_string(defaultValue, returned, size);
                  })

// Messages answer as a window procedure that ran out of memory handling them.
KX_FAILURE_ANSWER(SendMessage,
                  [](HWND, UINT message, WPARAM, LPARAM) { return kx::platform::message_failure(message); })
KX_FAILURE_ANSWER(SendDlgItemMessage, [](HWND, int, UINT message, WPARAM, LPARAM) {
    return kx::platform::message_failure(message);
})
KX_FAILURE_ANSWER(DefWindowProc,
                  [](HWND, UINT message, WPARAM, LPARAM) { return kx::platform::message_failure(message); })
KX_FAILURE_ANSWER(DefDlgProc,
                  [](HWND, UINT message, WPARAM, LPARAM) { return kx::platform::message_failure(message); })
KX_FAILURE_ANSWER(CallWindowProc, [](WNDPROC, HWND, UINT message, WPARAM, LPARAM) {
    return kx::platform::message_failure(message);
})
