// Reading and replacing profile files on disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::platform {

// The whole file into text; a missing file reads as empty. False when the file exists but cannot
// be read (a folder, no permission, an I/O error).
bool read_file_text(const std::filesystem::path& path, std::string& text);

// Writes the contents to a new file beside the old one, flushes it to the disk and renames it over
// the old one, which keeps its permissions. False when any step fails: then the old file is as it
// was and no new file is left behind.
bool replace_file(const std::filesystem::path& path, std::string_view contents);

} // namespace kx::platform
