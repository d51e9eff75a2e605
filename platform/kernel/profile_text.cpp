/*
 * Folds case and trims blanks for profile names; the hash and the equality share upper_case_1252,
 * so names that compare equal also hash equal, as the name indexes require.
 */
#include "kernel/profile_text.h"

#include <algorithm>
#include <cstdint>

namespace kx::platform {

char upper_case_1252(char c) {
    const auto code = static_cast<unsigned char>(c);
    // Lower case lies 0x20 above upper case here, as 0xE9 to 0xC9; 0xF7 is the division sign and
    // has no case.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
        return static_cast<char>(code - 0x20);
    switch (code) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<char>(code - 0x10);
    case 0xFF: // y diaeresis
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, upper_case_1252, upper_case_1252);
}

std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks only has no last character to measure to, hence the separate answer.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::size_t CaseBlindHash::operator()(std::string_view name) const {
    std::uint64_t hash = 0xCBF29CE484222325; // FNV-1a
    for (char c : name) {
        hash ^= static_cast<unsigned char>(upper_case_1252(c));
        hash *= 0x100000001B3;
    }
    return static_cast<std::size_t>(hash);
}

} // namespace kx::platform
