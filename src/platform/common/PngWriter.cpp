/*
 * Checks the size and the folder, flips the rows, encodes the PNG into memory and then writes the
 * bytes in one go. Nothing touches the disk until encoding has succeeded, so a picture that cannot
 * be encoded leaves an existing file as it was. A failed write, though, can leave a partial file.
 */
#include "platform/common/PngWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

// The encoder stays private to this file, so it cannot meet another copy of
// stb elsewhere in the program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace platform {

namespace {

bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    // Cleared so that a value left from an earlier call is not reported if fopen fails without
    // setting errno.
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = errno ? std::strerror(errno) : "cannot open the file";
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    // Saved before fclose, which runs even after a failed write and may overwrite errno.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return true;
    const int reason = written ? errno : writeError;
    error = reason ? std::strerror(reason) : "cannot write the file";
    return false;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& bottomUpPixels,
              std::string& error) {
    size_t rowBytes = static_cast<size_t>(width) * 4;
    // The signs are tested first, so the huge rowBytes that a negative width wraps to is never
    // used.
    if (width <= 0 || height <= 0 || bottomUpPixels.size() < rowBytes * static_cast<size_t>(height)) {
        error = "no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    // A bare file name has an empty parent and means the current folder, so it is not checked.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        error = "no such folder: " + folder.string();
        return false;
    }
    // With a height of 3, row 0 is copied from source row 2, and row 2 from source row 0.
    std::vector<uint8_t> topDown(rowBytes * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUpPixels.begin() + static_cast<ptrdiff_t>(rowBytes * (height - 1 - row)), rowBytes,
                    topDown.begin() + static_cast<ptrdiff_t>(rowBytes * row));
    // The encoder writes into memory; the file is written here, where every
    // write and the close are checked (a full disk shows only at the flush).
    std::vector<uint8_t> encoded;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the vector
    // arrives through context instead.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &encoded, width, height, 4, topDown.data(), static_cast<int>(rowBytes))) {
        error = "cannot encode the picture";
        return false;
    }
    return writeWholeFile(path, encoded, error);
    return true;
}

}  // namespace platform
