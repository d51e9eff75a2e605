// LB_DIR: the names of the current directory that a DDL_ mask and a pattern choose, added to a
// list box (sorted by it when LBS_SORT). The index of the last one added, or LB_ERR.
#pragma once

#include "user/controls/list_box.h"

#include <string_view>

namespace kx::platform {

LRESULT add_directory_entries(list::ListBox& box, UINT attrs, LPCSTR pattern);

// DOS wildcards without regard to case: * any run, ? any one character; "*.*" takes names
// without a dot as well.
bool matches_dos_pattern(std::string_view name, std::string_view pattern);

} // namespace kx::platform
