// Code page 1252, the 8-bit text of the system, and Unicode: for the fonts, and for text that
// leaves the session or comes into it in UTF-8.
#pragma once

#include <win/types.h>

#include <string>
#include <string_view>

namespace kx::platform {

char32_t unicode_of_1252(BYTE c);

// Characters that code page 1252 lacks become '?'; malformed UTF-8 bytes too.
std::string utf8_of_1252(std::string_view text);
std::string text_1252_of_utf8(std::string_view text);

} // namespace kx::platform
