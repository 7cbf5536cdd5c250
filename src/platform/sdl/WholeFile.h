#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Every byte of the file at path, or nothing with `error` set to the errno
// of the step that failed (ENOENT when there is no such file).
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, int& error);

}  // namespace platform
