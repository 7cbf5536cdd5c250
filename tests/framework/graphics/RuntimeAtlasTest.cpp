// Images packed while the game runs must look, for every caller, as they
// did on their own textures.
#include "framework/graphics/RuntimeAtlas.h"

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsFixture.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

// Every pixel its own colour, the top row half transparent.
std::shared_ptr<QBitmap> image(int w, int h, int seed, QBitmap::WrapMode wrap = QBitmap::WrapMode::Clamp) {
    // The low three bytes come from x, y and the seed, so a shifted, flipped or swapped image
    // can't compare equal by chance. With seed 2, texel (2, 3) of a 3 x 7 image has the bytes 62,
    // 122 and 18 + 6 = 24, which packs to 0xFF187A3E.
    auto bitmap = std::make_shared<QBitmap>(w, h, wrap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bitmap->texture()->setPacked(x, y,
                                         (y == h - 1 ? 0x80000000u : 0xFF000000u) | uint32_t(30 * x + seed) |
                                             uint32_t(40 * y + 2) << 8 | uint32_t(9 * seed + x * y) << 16);
    bitmap->texture()->apply();
    return bitmap;
}

// Reads by pixel size, not logical size, so a bitmap shown at 2 x 4 over 3 x 7 pixels still has
// all 21 compared.
std::vector<int32_t> pixels(const QBitmap& bitmap) {
    std::vector<int32_t> p(static_cast<size_t>(bitmap.pixelWidth()) * bitmap.pixelHeight());
    bitmap.getPixels(p, 0, 0, bitmap.pixelWidth(), bitmap.pixelHeight());
    return p;
}

using RuntimeAtlasTest = GraphicsFixture;

TEST_F(RuntimeAtlasTest, ImagesShareOnePageAndKeepTheirPixelsSizesAndEdges) {
    auto a = image(5, 4, 1), b = image(3, 7, 2), repeating = image(4, 4, 3, QBitmap::WrapMode::Repeat);
    auto small = std::make_shared<QBitmap>(*b);  // b drawn at another logical size
    small->w = 2;
    small->h = 4;
    // Results keep the order of the input, one entry for each, which lets the loop below compare
    // by index.
    const auto packed = RuntimeAtlas::pack({a, b, a, repeating, small});
    ASSERT_EQ(packed.size(), 5u);
    EXPECT_EQ(packed[0], packed[2]) << "an image given twice is packed once";
    EXPECT_EQ(packed[3], repeating) << "a repeating image needs its own edges";
    EXPECT_EQ(packed[0]->texture(), packed[1]->texture());
    EXPECT_EQ(packed[0]->texture(), packed[4]->texture());
    EXPECT_FALSE(packed[0]->coversWholeTexture());
    const std::shared_ptr<QBitmap> originals[] = {a, b, a, repeating, small};
    for (size_t i = 0; i < packed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(packed[i]->size(), originals[i]->size());
        EXPECT_EQ(pixels(*packed[i]), pixels(*originals[i]));
    }

    // The border repeats the edge pixels: two texels out on every side.
    const QBitmap& onPage = *packed[1];
    // The unit rectangle stands for the whole image, so this is the share of the page it occupies,
    // in fractions of the page.
    const platform::Rect part = onPage.onTexture(platform::Rect{0, 0, 1, 1});
    const QTexture& page = *onPage.texture();
    // Adding 0.5 before the cast rounds to the nearest texel; plain truncation could land one
    // lower when the product falls just short of a whole number.
    const int left = static_cast<int>(part.x * page.width() + 0.5f),
              bottom = static_cast<int>(part.y * page.height() + 0.5f);
    const int right = left + b->pixelWidth() - 1, top = bottom + b->pixelHeight() - 1;
    for (int out = 1; out <= RuntimeAtlas::BORDER; ++out) {
        // Row 3 is away from the corners, so these two lines test the left and right borders
        // alone; column 1 does the same for the bottom.
        EXPECT_EQ(page.getPacked(left - out, bottom + 3), b->texture()->getPacked(0, 3));
        EXPECT_EQ(page.getPacked(right + out, bottom + 3), b->texture()->getPacked(2, 3));
        EXPECT_EQ(page.getPacked(left + 1, bottom - out), b->texture()->getPacked(1, 0));
        // Diagonally outside, both coordinates clamp, so the corner of the border repeats the
        // corner texel (2, 6).
        EXPECT_EQ(page.getPacked(right + out, top + out), b->texture()->getPacked(2, 6));
    }
}

TEST_F(RuntimeAtlasTest, PackedImagesDrawAsTheirOwnTexturesDid) {
    auto a = image(5, 4, 1), b = image(3, 7, 2);
    const auto packed = RuntimeAtlas::pack({a, b});
    // Draws the same scene with whichever bitmaps it gets and returns a copy of the screen's
    // colours. The copy matters because the next call clears that target. The fractional positions
    // make the filter blend neighbouring texels, also at the image edges, where a missing border
    // would let the page's other contents in.
    auto screenAfter = [&](const QBitmap* first, const QBitmap* second) {
        QPainter painter;
        painter.clear(0, 0, 0, 0);
        painter.initScreenMatrix();
        painter.drawPixmap(QRectF(3.3f, 4.1f, 37.3f, 23.3f), first);
        // A source region is given in the image's own logical pixels, so for a packed image it has
        // to be mapped into its part of the page.
        painter.drawPixmap(QRectF(60.3f, 4.1f, 30.3f, 40.3f), second, QRectF(1, 1, 2, 5));
        painter.drawStretchedPixmap(QRectF(100.3f, 50.1f, 61.3f, 47.3f), second);
        return layer.targets.front().rgba;
    };
    const std::vector<float> own = screenAfter(a.get(), b.get());
    // Compared exactly, without a tolerance: packing may not change a single channel.
    EXPECT_EQ(screenAfter(packed[0].get(), packed[1].get()), own);
}

TEST_F(RuntimeAtlasTest, WhatCannotShareAPageComesBackAsItWas) {
    // One pixel too wide: with a border on both sides it would need MAX_WIDTH + 1.
    auto wide = image(RuntimeAtlas::MAX_WIDTH - 2 * RuntimeAtlas::BORDER + 1, 1, 1), a = image(5, 4, 1);
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<QBitmap>> images;
    };
    // In each case at most one distinct image could go on a page, so there is nothing to share it
    // with.
    const Case cases[] = {
        {"one image alone", {a}},
        {"one image twice", {a, a}},
        {"wider than a page with its border", {wide, a}},
        {"no bitmap", {nullptr, a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares pointers, so the very same bitmaps must come back, in order, with a null entry
        // still in its place.
        EXPECT_EQ(RuntimeAtlas::pack(c.images), c.images);
    }
}

}  // namespace
