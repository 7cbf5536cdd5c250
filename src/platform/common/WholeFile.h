#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Every byte of the regular file at path, or nothing with `error` set to
// the errno of the step that failed: ENOENT when there is no such file,
// EINVAL when it is no regular file (a folder, a FIFO, a device), EFBIG when
// it holds more than maxBytes. Never blocks on a FIFO.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, int& error, size_t maxBytes);

}  // namespace platform
