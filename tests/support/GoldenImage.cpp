/*
 * Checks a drawn picture against its golden PNG and reports differences as test failures.
 * expectMatchesGolden either rewrites the golden or loads it through readPng, compares sizes, and
 * lets diffOf count the bad pixels and paint the diff in one pass. Pictures are RGBA with the
 * bottom row first throughout, so readPng flips what the decoder returns.
 */
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/common/PngWriter.h"

// A private decoder, so it cannot meet another copy of stb in the program.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

bool readPng(const std::string& path, Picture& picture) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file holds, so channels, which
    // receives the file's own count, is not used. On failure picture keeps its old contents.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    size_t rowBytes = static_cast<size_t>(width) * 4;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(rowBytes * static_cast<size_t>(height));
    // The decoder gives the top row first. In a picture 3 rows high, row 0 is taken from decoded
    // row 2, row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(data + rowBytes * static_cast<size_t>(height - 1 - row), rowBytes,
                    picture.pixels.begin() + static_cast<ptrdiff_t>(rowBytes * row));
    stbi_image_free(data);
    return true;
}

namespace {

// Both pictures must have the same size, which the caller checks beforehand, since one index walks
// both. The two counters are reset here, so their old values don't matter.
std::vector<uint8_t> diffOf(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected, int tolerance,
                            int& badPixels, int& worst) {
    std::vector<uint8_t> diff(actual.size());
    badPixels = worst = 0;
    for (size_t i = 0; i < actual.size(); i += 4) {
        int largest = 0;
        // The bytes are promoted to int before subtracting, so 10 - 12 gives -2 and not a wrapped
        // 254.
        for (size_t c = 0; c < 4; ++c) largest = std::max(largest, std::abs(actual[i + c] - expected[i + c]));
        worst = std::max(worst, largest);
        bool bad = largest > tolerance;
        badPixels += bad;
        // A bad pixel becomes pure red; others keep a quarter of their brightness, so 200 turns
        // into 50. Alpha is set to opaque below, which keeps transparent parts of the actual
        // picture visible in the diff.
        for (size_t c = 0; c < 3; ++c) diff[i + c] = static_cast<uint8_t>(bad ? (c == 0 ? 255 : 0) : actual[i + c] / 4);
        diff[i + 3] = 255;
    }
    return diff;
}

void writeOrFail(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
    std::string error;
    // ADD_FAILURE does not stop the test, so the caller still goes on to report the mismatch
    // itself.
    if (!platform::writePng(path, width, height, pixels, error)) ADD_FAILURE() << path << ": " << error;
}

}  // namespace

void expectMatchesGolden(const std::vector<uint8_t>& pixels, int width, int height, const std::string& name,
                         int tolerance) {
    // A wrong size ends the check here, before a golden could be written from it or the loops
    // could read past the end.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(width) * height * 4) << name << ": wrong number of pixels";
    std::string golden = std::string(SKYFRAY_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("SKYFRAY_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        writeOrFail(golden, width, height, pixels);
        std::cout << "golden written: " << golden << "\n";
        return;
    }
    std::filesystem::path failures = std::filesystem::path(SKYFRAY_BUILD_DIR) / "golden-failures";
    std::filesystem::create_directories(failures);
    std::string actualPath = (failures / (name + ".actual.png")).string();

    Picture expected;
    if (!readPng(golden, expected)) {
        writeOrFail(actualPath, width, height, pixels);
        ADD_FAILURE() << golden
                      << ": no golden image (run with SKYFRAY_UPDATE_GOLDEN=1 to write it); actual: " << actualPath;
        return;
    }
    if (expected.width != width || expected.height != height) {
        writeOrFail(actualPath, width, height, pixels);
        ADD_FAILURE() << golden << ": golden is " << expected.width << "x" << expected.height << ", actual " << width
                      << "x" << height << ": " << actualPath;
        return;
    }
    int badPixels = 0, worst = 0;
    std::vector<uint8_t> diff = diffOf(pixels, expected.pixels, tolerance, badPixels, worst);
    // Unlike compareWithGolden, this allows no outliers: a single pixel beyond the tolerance fails
    // the check.
    if (badPixels == 0) return;
    std::string diffPath = (failures / (name + ".diff.png")).string();
    writeOrFail(actualPath, width, height, pixels);
    writeOrFail(diffPath, width, height, diff);
    ADD_FAILURE() << name << ": " << badPixels << " pixels differ from " << golden << " by more than " << tolerance
                  << " (worst " << worst << "); actual " << actualPath << ", diff " << diffPath;
}

// x and y must lie inside the picture. At width 64, the pixel (3, 2) starts at byte (2 * 64 + 3) *
// 4 = 524.
Rgba pixelAt(const std::vector<uint8_t>& pixels, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return Rgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}
