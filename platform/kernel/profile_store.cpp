#include "kernel/profile_store.h"

#include "entry_points.h"
#include "kernel/profile_lock.h"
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

bool ProfileStore::edit(const std::filesystem::path& file, const std::function<bool(ProfileFile&)>& change) {
    const std::filesystem::path target = follow_links(file);
    FolderLock lock(target);
    Entry& entry = load(file);
    if (file_stamp(file) != entry.stamp) {
        fill(entry, file); // another writer replaced it since
        profile_changed();
    }
    if (!entry.readable)
        return false;
    ProfileFile changed = entry.file;
    if (!change(changed))
        return true;
    remove_abandoned_files(target);
    if (!replace_file(target, changed.text()))
        return false;
    entry.file = std::move(changed);
    entry.stamp = file_stamp(file);
    profile_changed();
    return true;
}

ProfileStore::Entry& ProfileStore::load(const std::filesystem::path& file) {
    if (const auto found = files_.find(file.native()); found != files_.end())
        return found->second;
    // Reading allocates, and the memory manager may read WIN.INI at an allocation: the entry goes
    // in once read, and emplace keeps one that such a nested call put in first.
    Entry entry;
    fill(entry, file);
    return files_.emplace(file.native(), std::move(entry)).first->second;
}

void ProfileStore::fill(Entry& entry, const std::filesystem::path& file) {
    std::string text;
    FileStamp stamp;
    const bool readable = read_file_text(file, text, &stamp);
    ProfileFile parsed = ProfileFile::parse(text);
    // All or nothing: an entry whose stamp is new holds the text of that stamp.
    entry = Entry{std::move(parsed), stamp, readable};
}

void ProfileStore::forget(const std::filesystem::path& file) {
    files_.erase(file.native());
    profile_changed();
}

void profile_changed() {
    generation.fetch_add(1, std::memory_order_release);
}

} // namespace kx::platform

DWORD kx::api::GetProfileGeneration() {
    return kx::platform::generation.load(std::memory_order_acquire);
}
