/*
 * Reads whole files from disk as unchanged bytes, keeping a file that is not there (no value)
 * apart from one that fails to open or read (an exception).
 */
#include "source_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace kx::rc {
namespace {

[[noreturn]] void fail_to_read(const std::filesystem::path& path, int error) {
    throw FileReadError("cannot read '" + path.string() + "': " + std::strerror(error));
}

} // namespace

std::optional<std::string> DiskFiles::read(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) // a folder or a device is no source file
        return std::nullopt;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file)
        fail_to_read(path, errno);
    std::string bytes;
    char block[65536];
    // A count of zero means either the end or an error, so ferror must decide before the bytes are
    // returned; otherwise a truncated file would pass as complete.
    while (std::size_t count = std::fread(block, 1, sizeof block, file.get()))
        bytes.append(block, count);
    if (std::ferror(file.get()))
        fail_to_read(path, errno);
    return bytes;
}

} // namespace kx::rc
