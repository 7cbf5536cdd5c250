/*
 * Reads a regular file into memory up to a size limit, with POSIX calls. Type and size are checked
 * on the opened descriptor, so the checks and the read concern the same file, and each way out
 * after the open closes it.
 */
#include "platform/common/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, int& error, size_t maxBytes) {
    // Without blocking: opening a FIFO would wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct stat info {};
    error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = EINVAL;  // a folder, a FIFO, a device such as /dev/zero
    } else if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = EFBIG;
    }
    if (error != 0) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure: try again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        // The loop ends at the end of the file, not at st_size, which may be out of date by now.
        if (count == 0) break;
        if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
            // It grew while being read.
            error = EFBIG;
            ::close(fd);
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(fd);
    return bytes;
}

}  // namespace platform
