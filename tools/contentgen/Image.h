#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A straight (not premultiplied) RGBA image, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 4, 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    uint8_t alpha(int x, int y) const { return at(x, y)[3]; }
};

// PNG at the strongest zlib level, with no time or text chunks, so that the
// same pixels always give the same bytes. False (and a line on stderr) on failure.
bool writePng(const Image& image, const std::string& path);
// Baseline JPEG of the colour channels; alpha is dropped.
bool writeJpeg(const Image& image, const std::string& path, int quality = 88);
// Decodes a PNG or JPEG file; an empty image when it cannot.
Image readImage(const std::string& path);
// The same from the file's bytes.
Image decodeImage(const std::vector<uint8_t>& bytes);
