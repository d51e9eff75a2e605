// What the build makes of a compiled script: C++ source that embeds and registers the image as
// a module's resources, and a Make-style depfile naming every file the script read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx::rc {

std::string embedding_source(std::string_view module, const std::vector<std::uint8_t>& image);
std::string depfile(std::string_view output, const std::vector<std::string>& dependencies);

} // namespace kx::rc
