#pragma once

#include <memory>
#include <string>

namespace platform {

// One game at a time on a data folder: two copies would save their
// preferences through the same temporary file and lose each other's saves.
// The lock is an flock on "skyfray.lock" in the folder, so it ends with the
// process however that ends.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "skyfray.lock";

    // The lock, or null with `error` saying why (another copy holds it, or
    // the folder cannot be written).
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace platform
