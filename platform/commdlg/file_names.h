// What makes a file name on drive C: as the file dialogs take it.
#pragma once

#include <string_view>

namespace kx::platform {

// A name of one file (no folder): not empty, no "." or "..", nothing below a blank, no separator,
// wildcard or character that Windows refuses in names.
bool is_valid_file_name(std::string_view name);

bool has_wildcards(std::string_view text);

// The extension of a name: what follows its last dot; empty without one.
std::string_view extension_of(std::string_view name);

} // namespace kx::platform
