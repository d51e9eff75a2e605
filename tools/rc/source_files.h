// Where the compiler reads scripts, headers and resource files from.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kx::rc {

class SourceFiles {
public:
    virtual ~SourceFiles() = default;
    // The bytes of the file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::filesystem::path& path) = 0;
};

class DiskFiles : public SourceFiles {
public:
    std::optional<std::string> read(const std::filesystem::path& path) override;
};

} // namespace kx::rc
