// The profile files of a session: each read from disk once and then answered from memory, every
// edit written through to disk at once. An edit takes the folder's lock and reads the file again
// first when it changed on disk since it was read, so that sessions sharing a file keep each
// other's changes.
#pragma once

#include "kernel/profile_disk.h"
#include "kernel/profile_file.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kx::platform {

// Moves the number GetProfileGeneration answers.
void profile_changed();

class ProfileStore {
public:
    ProfileStore(); // of the current session

    // WIN.INI in the session's Windows directory.
    const std::filesystem::path& windows_profile() const { return windows_profile_; }
    // A private file: a bare name lies in the Windows directory, a name with a folder is taken as
    // it is. Empty for an empty name.
    std::filesystem::path private_profile(std::string_view name) const;

    // A file that is missing or cannot be read has no sections.
    const ProfileFile& read(const std::filesystem::path& file);

    // Changes a file through `change`, which tells whether it changed anything, and writes the
    // file when it did (through a symbolic link, to the file it names). False when the file
    // cannot be read or written; then it stays as it was, on disk and here.
    bool edit(const std::filesystem::path& file, const std::function<bool(ProfileFile&)>& change);

    // Drops what is held of a file, so that the next call reads it from disk again.
    void forget(const std::filesystem::path& file);

private:
    struct Entry {
        ProfileFile file;
        FileStamp stamp; // of the text that `file` was read from or written as
        bool readable = true;
    };
    Entry& load(const std::filesystem::path& file);
    static void fill(Entry& entry, const std::filesystem::path& file);

    std::filesystem::path windows_directory_;
    std::filesystem::path windows_profile_;
    std::unordered_map<std::string, Entry> files_; // by absolute path
};

} // namespace kx::platform
