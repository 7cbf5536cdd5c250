// The atlas pages of the built content: each packed image sits on its page
// inside a border of its own edge pixels, no two images or borders share a
// pixel, and the image ships only there (its own file is not in the content).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "framework/graphics/AtlasFingerprint.h"
#include "framework/graphics/ImageCodec.h"

namespace fs = std::filesystem;

namespace {

constexpr int BORDER = 2;

std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Packed pixel (x, y), y from the top; decoded images keep the bottom row first.
uint32_t pixel(const ImageCodec::Image& image, int x, int y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(image.height - 1 - y) * image.width + x) * 4];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

TEST(ContentAtlasTest, EveryPackedImageIsOnItsPageWithItsBorderAndAlone) {
    const fs::path root = SKYFRAY_CONTENT_DIR;
    const std::vector<uint8_t> indexBytes = fileBytes(root / "atlas.txt");
    std::istringstream index(std::string(indexBytes.begin(), indexBytes.end()));
    std::map<std::string, ImageCodec::Image> pages;
    std::map<std::string, std::vector<int>> owner;  // page: which entry holds each pixel (-1 none)
    std::string line;
    int entries = 0;
    while (std::getline(index, line)) {
        std::istringstream fields(line);
        std::string image, page, fingerprint;
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(fields >> image >> page >> x >> y >> w >> h >> fingerprint) << line;
        SCOPED_TRACE(image);
        EXPECT_FALSE(fs::exists(root / (image + ".png"))) << "shipped twice: on its page and in its own file";
        EXPECT_EQ(fingerprint.size(), atlasFingerprint({}).size());
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        if (!pages.count(page)) {
            pages[page] = ImageCodec::decode(fileBytes(root / (page + ".png")));
            ASSERT_TRUE(pages[page].ok()) << page;
            owner[page].assign(static_cast<size_t>(pages[page].width) * pages[page].height, -1);
        }
        const ImageCodec::Image& sheet = pages[page];
        ASSERT_GE(x - BORDER, 0);
        ASSERT_GE(y - BORDER, 0);
        ASSERT_LE(x + w + BORDER, sheet.width);
        ASSERT_LE(y + h + BORDER, sheet.height);
        int wrong = 0, shared = 0;
        for (int row = -BORDER; row < h + BORDER; ++row)
            for (int column = -BORDER; column < w + BORDER; ++column) {
                const uint32_t expected = pixel(sheet, x + std::clamp(column, 0, w - 1), y + std::clamp(row, 0, h - 1));
                if (pixel(sheet, x + column, y + row) != expected) ++wrong;
                int& holder = owner[page][static_cast<size_t>(y + row) * sheet.width + x + column];
                if (holder >= 0) ++shared;
                holder = entries;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(shared, 0);
        ++entries;
    }
    // The objects and the interface are packed; fonts, skies and tiles are not.
    EXPECT_GT(entries, 100);
    EXPECT_EQ(index.str().find("menu/font/"), std::string::npos);
    EXPECT_EQ(index.str().find("scene/"), std::string::npos);
}

}  // namespace
