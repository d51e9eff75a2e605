/*
 * Splits a program's filter list into text and pattern pairs, and tests file names against the
 * patterns of one pair.
 */
#include "commdlg/filters.h"

#include "kernel/profile_text.h"
#include "user/controls/directory_list.h"

#include <cstring>

namespace kx::platform {
namespace {

// A filter list is read up to its terminator, as Windows read it, but never past one segment.
constexpr std::size_t max_list_size = 0x10000;

} // namespace

std::vector<FileFilter> read_filters(LPCSTR list) {
    std::vector<FileFilter> filters;
    if (!list)
        return filters;
    std::size_t used = 0;
    // Reads one string and steps past its terminator. False, for an empty string or at the size
    // limit, ends the loop, so the subtraction above never wraps; an unfinished pair is dropped.
    auto next = [&](std::string& into) {
        std::size_t length = strnlen(list + used, max_list_size - used);
        into.assign(list + used, length);
        used += length + 1;
        return length > 0 && used < max_list_size;
    };
    for (;;) {
        FileFilter filter;
        if (!next(filter.text) || !next(filter.patterns))
            break;
        filters.push_back(std::move(filter));
    }
    return filters;
}

bool matches_patterns(std::string_view name, std::string_view patterns) {
    while (!patterns.empty()) {
        std::size_t end = patterns.find(';');
        std::string_view pattern = trim_blanks(patterns.substr(0, end));
        // Empty pieces, as in "*.txt;;*.doc", are skipped.
        if (!pattern.empty() && matches_dos_pattern(name, pattern))
            return true;
        patterns.remove_prefix(end == std::string_view::npos ? patterns.size() : end + 1);
    }
    return false;
}

} // namespace kx::platform
