#include "kernel/profile_store.h"

#include "kernel/session.h"

#include <atomic>

namespace kx::platform {
namespace {

constinit std::atomic<DWORD> generation{1};

std::filesystem::path absolute_path(const std::filesystem::path& path) {
    std::error_code ignored; // the path stays relative when the working folder is gone
    return std::filesystem::absolute(path, ignored).lexically_normal();
}

} // namespace

ProfileStore::ProfileStore()
    : windows_directory_(absolute_path(windows_directory())),
      windows_profile_(windows_directory_ / "WIN.INI") {}

std::filesystem::path ProfileStore::private_profile(std::string_view name) const {
    if (name.empty())
        return {};
    const std::filesystem::path path(name);
    return path.has_parent_path() ? absolute_path(path) : windows_directory_ / path;
}

const ProfileFile& ProfileStore::read(const std::filesystem::path& file) {
    return load(file).file;
}

ProfileStore::Entry& ProfileStore::load(const std::filesystem::path& file) {
    if (const auto found = files_.find(file.native()); found != files_.end())
        return found->second;
    std::string text;
    Entry entry;
    entry.readable = read_file_text(file, text);
    entry.file = ProfileFile::parse(text);
    return files_.emplace(file.native(), std::move(entry)).first->second;
}

void ProfileStore::forget(const std::filesystem::path& file) {
    files_.erase(file.native());
    profile_changed();
}

void profile_changed() {
    generation.fetch_add(1, std::memory_order_release);
}

} // namespace kx::platform

DWORD GetProfileGeneration() {
    return kx::platform::generation.load(std::memory_order_acquire);
}
