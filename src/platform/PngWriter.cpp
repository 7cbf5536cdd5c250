/*
 * Checks the size and the folder, flips a bottom-up RGBA picture to top-down order and has stb
 * write it as a PNG, leaving the reason in error on failure.
 */
#include "platform/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

// The encoder stays private to this file, so it cannot meet another copy of
// stb elsewhere in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUpPixels,
              std::string& error) {
    size_t rowBytes = static_cast<size_t>(width) * 4;
    // A negative width makes rowBytes huge, but the width test ends the condition before it is
    // used.
    if (width <= 0 || height <= 0 || bottomUpPixels.size() < rowBytes * static_cast<size_t>(height)) {
        error = "no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A bare file name has no parent path and goes to the current directory.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        error = "no such folder: " + folder.string();
        return false;
    }
    std::vector<uint8_t> topDown(rowBytes * static_cast<size_t>(height));
    // With height 3, row 0 takes source row 2 and row 2 takes source row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUpPixels.begin() + static_cast<ptrdiff_t>(rowBytes * (height - 1 - row)), rowBytes,
                    topDown.begin() + static_cast<ptrdiff_t>(rowBytes * row));
    // Cleared so that an older error is not reported as this one's cause.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(rowBytes))) {
        error = errno ? std::strerror(errno) : "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace platform
