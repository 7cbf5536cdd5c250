/*
 * Makes the folder if need be, opens the lock file in it and asks for an exclusive flock without
 * waiting. The open descriptor is the lock: the returned object owns it and closes it when
 * destroyed, and a refused flock closes it at once.
 */
#include "platform/common/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder, std::string& error,
                                                        Refusal& refusal) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (std::filesystem::path(folder) / FILE_NAME).string();
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on; with O_NOFOLLOW a symbolic link at this name fails the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        const int why = errno;
        // A missing folder that could not be made lies in one that cannot be written.
        const bool readOnly = why == EROFS || why == EACCES || why == EPERM || why == ENOENT;
        refusal = readOnly ? Refusal::ReadOnly : Refusal::Other;
        error = path + ": cannot open the lock: " + std::strerror(why);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Copied before close, which may change errno.
        const int why = errno;
        ::close(fd);
        refusal = why == EWOULDBLOCK ? Refusal::InUse : Refusal::Other;
        error = why == EWOULDBLOCK ? folder + ": another copy of the game is using this data folder"
                                   : path + ": cannot lock: " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() { ::close(m_fd); }

}  // namespace platform
