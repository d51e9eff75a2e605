// The profile files of a session: each read from disk once and then answered from memory, every
// edit written through to disk at once.
#pragma once

#include "kernel/profile_disk.h"
#include "kernel/profile_file.h"

#include <filesystem>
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

    // Changes a file through `change(ProfileFile&)`, which tells whether it changed anything, and
    // writes the file when it did. False when the file cannot be read or written; then it stays
    // as it was, on disk and here.
    template <class Change> bool edit(const std::filesystem::path& file, Change&& change) {
        Entry& entry = load(file);
        if (!entry.readable)
            return false;
        ProfileFile changed = entry.file;
        if (!change(changed))
            return true;
        if (!replace_file(file, changed.text()))
            return false;
        entry.file = std::move(changed);
        profile_changed();
        return true;
    }

    // Drops what is held of a file, so that the next call reads it from disk again.
    void forget(const std::filesystem::path& file);

private:
    struct Entry {
        ProfileFile file;
        bool readable = true;
    };
    Entry& load(const std::filesystem::path& file);

    std::filesystem::path windows_directory_;
    std::filesystem::path windows_profile_;
    std::unordered_map<std::string, Entry> files_; // by absolute path
};

} // namespace kx::platform
