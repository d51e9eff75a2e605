#include "kernel/profile_disk.h"

#include <atomic>
#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kx::platform {
namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

bool write_all(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const auto written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// New files beside the old one are named ".NAME.pid.n", NAME cut so that the whole stays within
// the length that a file name may have whatever the old one's.
std::string sibling_prefix(const std::filesystem::path& path) {
    return "." + path.filename().string().substr(0, 200) + ".";
}

// A name for the new file beside the old one that no other writer uses.
std::filesystem::path sibling_name(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    return path.parent_path() /
           (sibling_prefix(path) + std::to_string(::getpid()) + "." + std::to_string(counter++));
}

bool is_number(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether a name in the folder is one that sibling_name gives for `path`.
bool is_sibling_name(const std::filesystem::path& path, std::string_view name) {
    const std::string prefix = sibling_prefix(path);
    if (!name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    const auto dot = name.find('.');
    return dot != std::string_view::npos && is_number(name.substr(0, dot)) && is_number(name.substr(dot + 1));
}

FileStamp stamp_of(const struct stat& status) {
    return FileStamp{true, std::uint64_t(status.st_dev), std::uint64_t(status.st_ino),
                     std::uint64_t(status.st_size),
                     std::int64_t(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec};
}

// Makes a rename durable; the rename has happened whether or not this succeeds.
void sync_folder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

bool fill_new_file(int fd, std::string_view contents, const std::filesystem::path& old_file) {
    struct stat old {};
    if (::stat(old_file.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
        return false;
    return write_all(fd, contents) && ::fsync(fd) == 0;
}

} // namespace

FileStamp file_stamp(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? stamp_of(status) : FileStamp{};
}

bool read_file_text(const std::filesystem::path& path, std::string& text, FileStamp* stamp) {
    text.clear();
    if (stamp)
        *stamp = FileStamp{};
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT;
    struct stat status {};
    if (stamp && ::fstat(fd.get(), &status) == 0)
        *stamp = stamp_of(status);
    char block[65536];
    for (;;) {
        const auto count = ::read(fd.get(), block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            text.clear();
            return false;
        }
        if (count == 0)
            return true;
        text.append(block, static_cast<std::size_t>(count));
    }
}

bool replace_file(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path new_file;
    int created = -1;
    while (created < 0) {
        new_file = sibling_name(path);
        created = ::open(new_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created < 0 && errno != EEXIST)
            return false;
    }
    Descriptor fd(created);
    const bool replaced = fill_new_file(fd.get(), contents, path) && fd.close() &&
                          ::rename(new_file.c_str(), path.c_str()) == 0;
    if (!replaced) {
        ::unlink(new_file.c_str());
        return false;
    }
    sync_folder(path.parent_path());
    return true;
}

// Read with the C library's calls: std::filesystem's directory iterator ends the process when it
// cannot get memory for an entry.
void remove_abandoned_files(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), &::closedir);
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory.get()))
        if (is_sibling_name(path, entry->d_name))
            ::unlinkat(::dirfd(directory.get()), entry->d_name, 0);
}

std::filesystem::path follow_links(const std::filesystem::path& path) {
    constexpr int max_links = 40; // as the kernel follows them
    std::filesystem::path current = path;
    for (int followed = 0; followed < max_links; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error)))
            return current;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error)
            return current;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path; // a loop: reading it fails, so it is never written
}

} // namespace kx::platform
