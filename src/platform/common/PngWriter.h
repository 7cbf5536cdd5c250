#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes RGBA pixels (8 bits a channel, rows bottom-up as GL keeps them) as a
// PNG file, top row first as PNG wants. False, with the reason in `error`,
// when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUpPixels,
              std::string& error);

}  // namespace platform
