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

    // Why no lock was had.
    enum class Refusal { InUse, ReadOnly, Other };

    // The lock, or null with `error` saying why and `refusal` what kind of
    // reason it is: another copy holds it, the folder cannot be written (a
    // read-only file system, no permission), or something else.
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, std::string& error, Refusal& refusal);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace platform
