// Copying a window's text into a caller's buffer, always terminated.
#pragma once

#include <win/types.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace kx::platform {

inline int copy_text(const std::string& text, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    auto length = std::min<std::size_t>(text.size(), std::size_t(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

} // namespace kx::platform
