#include "kernel/profile_disk.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>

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

// A name for the new file beside the old one that no other writer uses, within the length that a
// file name may have whatever the old one's.
std::filesystem::path sibling_name(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    auto name = "." + path.filename().string().substr(0, 200) + "." + std::to_string(::getpid()) + "." +
                std::to_string(counter++);
    return path.parent_path() / name;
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

bool read_file_text(const std::filesystem::path& path, std::string& text) {
    text.clear();
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT;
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

} // namespace kx::platform
