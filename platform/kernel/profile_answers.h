// How the profile calls hand their answers to a caller, as Windows does.
#pragma once

#include <win/types.h>

#include <span>
#include <string_view>

namespace kx::platform {

// Copies as much of the text as fits with its terminator into the buffer; the count copied, not
// counting the terminator. A size of 0 or less writes nothing.
int copy_profile_string(std::string_view text, LPSTR buffer, int size);

// Copies the items, each terminated, and one more terminator after the last; the count copied,
// not counting that last terminator. When the list does not fit, the buffer ends with the start
// of the list cut after size - 2 characters and two terminators, and the count is size - 2.
int copy_profile_list(std::span<const std::string_view> items, LPSTR buffer, int size);

// The number at the start of a value: blanks skipped, then decimal digits up to the first other
// character, kept to 16 bits. A '-' before the digits makes it 0; without digits it is the fallback.
UINT profile_number(std::string_view value, UINT fallback);

} // namespace kx::platform
