/*
 * Reads a file with the POSIX calls in blocks of up to 64 KiB until read reports the end, so the
 * size need not be known beforehand.
 */
#include "platform/sdl/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        // A signal may interrupt a read before any byte arrives; nothing is lost by trying again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // Saved before close, which can change errno.
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(fd);
    return bytes;
}

}  // namespace platform
