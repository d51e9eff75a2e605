// The process-wide catalog of module images linked into the process or loaded from disk.
#pragma once

#include <kxhost.h>

#include <string_view>

namespace kx::platform {

// The image of that name, or null. Names compare case-insensitively.
const kxhost::ModuleImage* find_catalog_image(std::string_view name);

// Upper-case module name of a file name: "C:\\WINDOWS\\BWCC.DLL" and "bwcc" both give "BWCC".
std::string module_name_of(std::string_view file_name);

} // namespace kx::platform
