// Names that Windows compares without regard to case (modules, classes, properties, resources).
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kx::platform {

inline bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace kx::platform
