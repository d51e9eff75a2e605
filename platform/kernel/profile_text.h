// Text rules of profile files: 8-bit text in code page 1252, names compared without regard to case.
#pragma once

#include <cstddef>
#include <string_view>

namespace kx::platform {

// The upper-case form of a code page 1252 character (accented letters included).
char upper_case_1252(char c);

bool equal_ignoring_case(std::string_view a, std::string_view b);

// The text without the spaces and tabs around it.
std::string_view trim_blanks(std::string_view text);

// Hash and equality of names that differ only in case, for lookups by std::string_view.
struct CaseBlindHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct CaseBlindEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equal_ignoring_case(a, b); }
};

} // namespace kx::platform
