// DOS file handles over the C library's file descriptors, process-wide. Names are Linux paths, or
// names of the session's drive C: ("C:\\WORK\\NOTES.TXT"), as the common dialogs give them.
#include <win/dosfile.h>

#include "kernel/drive.h"

#include <array>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// DOS gives handles 0 to 4 to the standard devices; files get the ones after them.
constexpr HFILE first_handle = 5;
constexpr std::size_t max_files = 255;
constexpr int read_only_attribute = 1;

// Handles 5 to 259 index this array, so handle 7 is slot 2. Storing the descriptor plus one tells
// descriptor 0 from a free slot and lets the zero-filled table start out empty.
struct Files {
    std::mutex lock;
    std::array<int, max_files> descriptors{}; // descriptor + 1; 0: free
};

constinit Files files;

// Takes over the descriptor: it ends up in the table or is closed. A failed open arrives as a
// negative value and becomes HFILE_ERROR.
HFILE handle_for(int descriptor) {
    if (descriptor < 0)
        return HFILE_ERROR;
    std::lock_guard guard(files.lock);
    for (std::size_t i = 0; i < max_files; ++i)
        if (!files.descriptors[i]) {
            files.descriptors[i] = descriptor + 1;
            return static_cast<HFILE>(first_handle + i);
        }
    close(descriptor);
    return HFILE_ERROR;
}

int descriptor_of(HFILE file) {
    std::lock_guard guard(files.lock);
    if (file < first_handle || file >= first_handle + HFILE(max_files))
        return -1;
    // A free slot holds 0 and so gives -1, the same answer as a handle out of range.
    return files.descriptors[std::size_t(file - first_handle)] - 1;
}

// Names without the C: drive form go to the host unchanged, so a relative one counts from the
// process's current directory.
std::string host_name(LPCSTR path) {
    if (!kx::platform::has_drive(path))
        return path;
    auto host = kx::platform::host_path_on_drive(path, kx::platform::drive_root());
    return host ? host->string() : std::string();
}

UINT transferred(ssize_t bytes) {
    return bytes < 0 ? UINT(HFILE_ERROR) : static_cast<UINT>(bytes);
}

} // namespace

HFILE _lcreat(LPCSTR path, int attribute) {
    if (!path)
        return HFILE_ERROR;
    // The mode applies only when the file is created; an existing file is emptied and keeps its
    // permissions. Even with 0444 the new descriptor can be written, as the permissions govern
    // later opens.
    mode_t mode = attribute & read_only_attribute ? 0444 : 0666;
    return handle_for(open(host_name(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
}

HFILE _lopen(LPCSTR path, int mode) {
    if (!path)
        return HFILE_ERROR;
    // Only the low two bits of the mode count; values other than write and read-write open for
    // reading.
    int access = (mode & 3) == OF_WRITE ? O_WRONLY : (mode & 3) == OF_READWRITE ? O_RDWR : O_RDONLY;
    return handle_for(open(host_name(path).c_str(), access | O_CLOEXEC));
}

UINT _lread(HFILE file, void* buffer, UINT bytes) {
    int descriptor = descriptor_of(file);
    return descriptor < 0 || !buffer ? UINT(HFILE_ERROR) : transferred(read(descriptor, buffer, bytes));
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes) {
    int descriptor = descriptor_of(file);
    return descriptor < 0 || !buffer ? UINT(HFILE_ERROR) : transferred(write(descriptor, buffer, bytes));
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    int descriptor = descriptor_of(file);
    int whence = origin == FILE_CURRENT ? SEEK_CUR : origin == FILE_END ? SEEK_END : SEEK_SET;
    off_t position = descriptor < 0 ? -1 : lseek(descriptor, offset, whence);
    // A LONG holds positions up to 0x7FFFFFFF; larger ones are reported as HFILE_ERROR.
    return position < 0 || position > 0x7FFFFFFF ? HFILE_ERROR : static_cast<LONG>(position);
}

HFILE _lclose(HFILE file) {
    std::lock_guard guard(files.lock);
    if (file < first_handle || file >= first_handle + HFILE(max_files))
        return HFILE_ERROR;
    int& descriptor = files.descriptors[std::size_t(file - first_handle)];
    // A second close of the same handle ends here, unless the slot has been given to another file
    // meanwhile.
    if (!descriptor)
        return HFILE_ERROR;
    close(descriptor - 1);
    descriptor = 0;
    return 0;
}
