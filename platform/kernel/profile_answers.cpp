/*
 * Turns profile text into what callers receive: a cut and terminated string, a list of terminated
 * items, or a number. Both copying functions write nothing and return 0 without a usable buffer.
 */
#include "kernel/profile_answers.h"

#include "kernel/profile_text.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace kx::platform {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int copy_profile_string(std::string_view text, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const auto count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

int copy_profile_list(std::span<const std::string_view> items, LPSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    std::string list;
    for (std::string_view item : items)
        list.append(item).push_back('\0');
    list.push_back('\0');
    if (list.size() <= static_cast<std::size_t>(size)) {
        std::memcpy(buffer, list.data(), list.size());
        return static_cast<int>(list.size() - 1);
    }
    // With size 5, the items AB and CD need 7 characters. AB and its terminator are kept, two
    // zeros follow, and the answer is 3. The lower bound of 0 covers size 1, where only one zero
    // fits.
    const int kept = std::max(size - 2, 0);
    std::memcpy(buffer, list.data(), static_cast<std::size_t>(kept));
    std::memset(buffer + kept, 0, static_cast<std::size_t>(size - kept));
    return kept;
}

UINT profile_number(std::string_view value, UINT fallback) {
    value = trim_blanks(value);
    const bool negative = value.starts_with('-');
    if (negative)
        value.remove_prefix(1);
    // "12abc" gives 12 and "-5" gives 0, but "-x" has no digit after the sign and gives the
    // fallback.
    if (value.empty() || !is_digit(value.front()))
        return fallback;
    UINT number = 0;
    for (std::size_t i = 0; i < value.size() && is_digit(value[i]); ++i)
        number = static_cast<UINT>(number * 10 + (value[i] - '0'));
    return negative ? 0 : number;
}

} // namespace kx::platform
