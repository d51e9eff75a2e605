// The filters of a file dialog: the pairs of a program's filter list ("Text (*.txt)", "*.txt;*.doc")
// and the patterns each one lets through.
#pragma once

#include <win/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

struct FileFilter {
    std::string text;     // what the combo box shows
    std::string patterns; // one or more DOS patterns, separated by ';'
};

// The pairs of zero-terminated strings up to the empty one (or a text without its patterns).
std::vector<FileFilter> read_filters(LPCSTR list);

// Whether the name matches one of the patterns; blanks around each pattern do not count.
bool matches_patterns(std::string_view name, std::string_view patterns);

} // namespace kx::platform
