// Splits script and header text into tokens. What cannot be read becomes an invalid token, reported
// only when a statement or directive uses it (headers hold C code rc ignores); only a comment left
// open, which would hide the rest of the file, fails at once.
#pragma once

#include "token.h"

#include <string_view>
#include <vector>

namespace kx::rc {

// Every token of a file; '#' at the start of a line gives one directive token for that line.
std::vector<Token> tokenize(std::string_view text, const std::shared_ptr<const std::string>& file);

// The tokens of one directive's remaining line, all located at `where`.
std::vector<Token> tokenize_line(std::string_view text, const SourceLocation& where);

} // namespace kx::rc
