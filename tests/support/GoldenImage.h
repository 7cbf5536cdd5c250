#pragma once

// Golden-image checks for tests that draw.
//
//     expectMatchesGolden(layer.readPixels(0, 0, 64, 64), 64, 64, "rotated-quad", 2);
//
// compares RGBA pixels, rows bottom-up as readPixels gives them, with
// tests/golden/rotated-quad.png: every channel of every pixel must lie within
// `tolerance` (of 255). With SKYFRAY_UPDATE_GOLDEN=1 in the environment the
// golden is written (or refreshed) instead and the check passes. On a
// mismatch the actual picture and a diff (red where a pixel is out of
// tolerance, the actual picture dimmed elsewhere) are written to
// <build dir>/golden-failures/, and the failure names both files.
#include <cstdint>
#include <string>
#include <vector>

void expectMatchesGolden(const std::vector<uint8_t>& pixels, int width, int height, const std::string& name,
                         int tolerance = 2);

// A PNG read as bottom-up RGBA; false when the file is missing or not a PNG.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};
bool readPng(const std::string& path, Picture& picture);

// One pixel of a bottom-up RGBA picture, (x, y) from its bottom left.
struct Rgba {
    int red, green, blue, alpha;
};
Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y);
