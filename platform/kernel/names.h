// Names that Windows compares without regard to case (modules, classes, properties, resources):
// the code page 1252 rule of the profile files serves them all.
#pragma once

#include "kernel/profile_text.h"

#include <string_view>

namespace kx::platform {

inline bool same_name(std::string_view a, std::string_view b) {
    return equal_ignoring_case(a, b);
}

} // namespace kx::platform
