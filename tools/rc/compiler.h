// The resource compiler: a .rc script to the 16-bit .RES image of its resources.
#pragma once

#include "source_files.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kx::rc {

struct CompiledScript {
    std::vector<std::uint8_t> image;
    std::vector<std::string> dependencies; // the script and every file it read
};

// Throws CompileError ("file:line: message") for a bad script, std::runtime_error when the
// script itself cannot be read.
CompiledScript compile_script(const std::filesystem::path& script, SourceFiles& files,
                              const std::vector<std::filesystem::path>& include_dirs);

} // namespace kx::rc
