// Reading and replacing profile files on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx::platform {

// What tells one state of a file on disk from another: a write through replace_file makes a new
// file, an edit in place changes its size or its time of change.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changed_ns = 0;

    bool operator==(const FileStamp&) const = default;
};

FileStamp file_stamp(const std::filesystem::path& path);

// The whole file into text, and the stamp of what was read; a missing file reads as empty. False
// when the file exists but cannot be read (a folder, no permission, an I/O error).
bool read_file_text(const std::filesystem::path& path, std::string& text, FileStamp* stamp = nullptr);

// Writes the contents to a new file beside the old one, flushes it to the disk and renames it over
// the old one, which keeps its permissions. False when any step fails: then the old file is as it
// was and no new file is left behind.
bool replace_file(const std::filesystem::path& path, std::string_view contents);

// Removes the new files that writers of `path` left beside it when they were killed before they
// could rename them. Only for a writer that holds the folder's lock (profile_lock.h), under which
// no other writer has a new file in the making.
void remove_abandoned_files(const std::filesystem::path& path);

// The file that a path names once symbolic links are followed (a link to a missing file names
// the file to create), so that a write replaces the file and leaves the link in place.
std::filesystem::path follow_links(const std::filesystem::path& path);

} // namespace kx::platform
