// Finds the files a script names (headers, bitmaps, icons, data): beside the file that names
// them, then in the include folders. Remembers every file read, for the build's depfile.
#pragma once

#include "diagnostic.h"
#include "source_files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kx::rc {

struct FoundFile {
    std::string path; // as the compiler opened it; also the name shown in messages
    std::string bytes;
};

class FileFinder {
public:
    FileFinder(SourceFiles& files, std::vector<std::filesystem::path> include_dirs)
        : files_(files), include_dirs_(std::move(include_dirs)) {}

    std::optional<FoundFile> read_script(const std::filesystem::path& path);
    // `name` as written in the script (backslashes are folder separators); `beside` the file that
    // names it, searched first unless null. A file found but unreadable is an error at `where`.
    std::optional<FoundFile> find(std::string_view name, const std::string* beside,
                                  const SourceLocation& where);

    const std::vector<std::string>& dependencies() const { return dependencies_; }

private:
    std::optional<FoundFile> read(const std::filesystem::path& path);
    std::optional<FoundFile> search(const std::filesystem::path& relative, const std::string* beside);

    SourceFiles& files_;
    std::vector<std::filesystem::path> include_dirs_;
    std::vector<std::string> dependencies_;
};

} // namespace kx::rc
