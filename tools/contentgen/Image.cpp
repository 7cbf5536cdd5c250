/*
 * Moves RGBA pixels between Image and PNG or JPEG data: libpng writes the PNGs, while the stb
 * libraries write JPEGs and decode both formats. Decoded pixels come back in the four-channel
 * layout that the writers take, so an image can go from reader to writer unchanged. Failure shows
 * in the result: false from a writer, an empty image from a reader.
 */
#include "Image.h"

#include <png.h>

#include <cstdio>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Owns the file and the libpng structs, so that every return from writePng, including the one
// after a libpng error, releases them. png_init_io does not take over the file, hence the separate
// fclose.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (file) fclose(file);
    }
};

// Alpha is every fourth byte, starting at 3; one value below 255 is enough to keep the channel.
bool imageHasAlpha(const Image& image) {
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) return true;
    }
    return false;
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
    PngFile out;
    out.file = fopen(path.c_str(), "wb");
    if (!out.file) {
        fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info) return false;
    // libpng reports errors by jumping back to this point, so it must be set before the first call
    // that writes.
    if (setjmp(png_jmpbuf(out.png))) {
        fprintf(stderr, "%s: PNG encoding failed\n", path.c_str());
        return false;
    }
    png_init_io(out.png, out.file);
    png_set_compression_level(out.png, 9);
    png_set_compression_mem_level(out.png, 9);
    png_set_filter(out.png, 0, PNG_ALL_FILTERS);
    // Opaque images (sky, tiles, map art) lose nothing without the alpha channel.
    bool alpha = imageHasAlpha(image);
    png_set_IHDR(out.png, out.info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    std::vector<uint8_t> row(size_t(image.width) * 4);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* src = image.at(0, y);
        if (alpha) {
            png_write_row(out.png, src);
            continue;
        }
        for (int x = 0; x < image.width; ++x) {
            // Packs four bytes into three: pixel 2 moves from bytes 8-10 to bytes 6-8.
            for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = src[x * 4 + c];
        }
        png_write_row(out.png, row.data());
    }
    png_write_end(out.png, out.info);
    return true;
}

bool writeJpeg(const Image& image, const std::string& path, int quality) {
    if (!stbi_write_jpg(path.c_str(), image.width, image.height, 4, image.pixels.data(), quality)) {
        fprintf(stderr, "%s: cannot write JPEG\n", path.c_str());
        return false;
    }
    return true;
}

Image readImage(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds; channels only receives the file's
    // own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return {};
    Image image(w, h);
    std::copy(data, data + size_t(w) * size_t(h) * 4, image.pixels.begin());
    stbi_image_free(data);
    return image;
}

Image decodeImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) return {};
    Image image(w, h);
    std::copy(data, data + size_t(w) * size_t(h) * 4, image.pixels.begin());
    stbi_image_free(data);
    return image;
}
