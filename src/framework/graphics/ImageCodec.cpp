#include "framework/graphics/ImageCodec.h"

#include "framework/graphics/JpegTables.h"

#include <climits>
#include <cstring>

// stb is compiled here and only here, with internal linkage: the platform
// layer carries its own copy of the writer, and the two must not clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS ImageCodec::MAX_SIDE
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

// Copies rows in reverse order: top-down to bottom-up and back.
void flipRows(const uint8_t* from, uint8_t* to, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        std::memcpy(to + static_cast<size_t>(height - 1 - y) * row, from + static_cast<size_t>(y) * row, row);
    }
}

ImageCodec::Image failure(const char* reason) {
    ImageCodec::Image image;
    image.error = reason && *reason ? reason : "unknown error";
    return image;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<uint8_t> topDown(int width, int height, const uint8_t* pixels) {
    std::vector<uint8_t> flipped(static_cast<size_t>(width) * height * 4);
    flipRows(pixels, flipped.data(), width, height);
    return flipped;
}

// A PNG is a signature and chunks of (length, type, data, checksum). The
// decoder trusts a chunk's length and grows its buffer to it before reading,
// so a 100-byte file claiming a 1.5 GB chunk would make it allocate that
// much. Every chunk must fit in the bytes that are actually there.
bool pngChunksFit(const uint8_t* bytes, size_t size) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(bytes, SIGNATURE, 8) != 0) return true;  // not a PNG: not this check's business
    for (size_t at = 8; at + 8 <= size;) {
        const uint32_t length = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
                                uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
        if (length > size - at - 8) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += size_t(length) + 12;
    }
    return true;  // a file cut short after its last whole chunk is the decoder's to report
}

}  // namespace

bool ImageCodec::validSize(int width, int height) {
    return width >= 1 && height >= 1 && width <= MAX_SIDE && height <= MAX_SIDE &&
           int64_t(width) * height <= MAX_PIXELS;
}

ImageCodec::Image ImageCodec::decode(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0) return failure("no data");
    if (size > INT_MAX) return failure("file too large");
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    // Reading the header already builds a JPEG's Huffman tables.
    if (!jpegTablesSound(bytes, size)) return failure("a JPEG Huffman table is too long or missing");
    // The header alone first: a forged size is refused before any allocation.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels)) return failure(stbi_failure_reason());
    if (!ImageCodec::validSize(width, height)) return failure("image size out of range");
    if (!pngChunksFit(bytes, size)) return failure("a PNG chunk runs past the end of the file");
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!decoded) return failure(stbi_failure_reason());
    Image image;
    if (ImageCodec::validSize(width, height)) {
        image.width = width;
        image.height = height;
        image.pixels.resize(static_cast<size_t>(width) * height * 4);
        flipRows(decoded, image.pixels.data(), width, height);
    } else {
        image.error = "image size out of range";
    }
    stbi_image_free(decoded);
    return image;
}

std::vector<uint8_t> ImageCodec::encodePng(int width, int height, const uint8_t* pixels) {
    std::vector<uint8_t> out;
    if (!pixels || !validSize(width, height)) return out;
    std::vector<uint8_t> rows = topDown(width, height, pixels);
    if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rows.data(), width * 4)) out.clear();
    return out;
}

std::vector<uint8_t> ImageCodec::encodeJpeg(int width, int height, const uint8_t* pixels, int quality) {
    std::vector<uint8_t> out;
    if (!pixels || !validSize(width, height)) return out;
    std::vector<uint8_t> rows = topDown(width, height, pixels);
    if (!stbi_write_jpg_to_func(appendBytes, &out, width, height, 4, rows.data(), quality)) out.clear();
    return out;
}
