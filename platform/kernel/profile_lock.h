// The advisory lock that profile writers of every process take on the folder of a file while they
// read it again, change it and replace it, so that no writer loses another's change. The system
// drops the lock of a writer that dies. Where the folder's file system has no such locks, writers
// go on without one.
#pragma once

#include <filesystem>

namespace kx::platform {

class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& file); // waits for the lock of the file's folder
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace kx::platform
