// Where the compiler reads scripts, headers and resource files from.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace kx::rc {

// A file that exists but cannot be read (no permission, an I/O error); the message names it.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SourceFiles {
public:
    virtual ~SourceFiles() = default;
    // The bytes of the file, or nothing when there is no such regular file. Throws FileReadError when the
    // file is there but cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& path) = 0;
};

class DiskFiles : public SourceFiles {
public:
    std::optional<std::string> read(const std::filesystem::path& path) override;
};

} // namespace kx::rc
