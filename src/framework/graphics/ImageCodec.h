#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// PNG and JPEG bytes to and from RGBA pixels at 8 bits per channel. Pixel
// rows are stored bottom row first, as the drawing layer keeps textures; the
// files hold them top row first, so both directions flip.
class ImageCodec {
public:
    // Larger images are refused as corrupt: no image of the game comes near,
    // and a forged header must not make us allocate gigabytes.
    static constexpr int MAX_SIDE = 8192;
    static constexpr int64_t MAX_PIXELS = int64_t(4096) * 4096;

    struct Image {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> pixels;  // width x height x 4, bottom row first
        std::string error;            // why decoding failed; empty on success

        bool ok() const { return error.empty(); }
    };

    static Image decode(const uint8_t* bytes, size_t size);
    static Image decode(const std::vector<uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }

    // Empty on failure (no pixels, a size out of range).
    static std::vector<uint8_t> encodePng(int width, int height, const uint8_t* pixels);
    static std::vector<uint8_t> encodeJpeg(int width, int height, const uint8_t* pixels, int quality = 90);

    static bool validSize(int width, int height);
};
