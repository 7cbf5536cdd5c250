// The near strip drawn through the GL layer: its images' rows as colour
// strips and only their streaks textured give the picture of the images
// drawn whole, in perspective, under a turned view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QGameApp.h"
#include "game/terrain/SurfaceStrip.h"
#include "game/world/WorldFixtures.h"
#include "platform/common/PngWriter.h"
#include "support/GlPainterContext.h"

namespace {

constexpr int W = 200;  // the GL tests of one process share one size
constexpr int H = 120;

using Texel = std::array<uint8_t, 4>;

// PNG bytes of a w x h image, texel (x, y) from the top left.
template <class TexelAt>
std::string png(const std::string& name, int w, int h, TexelAt texelAt) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < h; ++row)  // bottom row first
        for (int x = 0; x < w; ++x) {
            const Texel t = texelAt(x, h - 1 - row);
            pixels.insert(pixels.end(), t.begin(), t.end());
        }
    const std::string path = ::testing::TempDir() + name + ".png";
    std::string error;
    EXPECT_TRUE(platform::writePng(path, w, h, pixels, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bands of water darkening toward the viewer, with pale streaks: inside, at
// the left and right edges, on the top and bottom rows.
Texel water(int x, int y) {
    const bool streak = (y == 3 && x >= 10 && x < 30) || (y == 9 && x < 6) || (y == 12 && x >= 58) ||
                        (y == 0 && x >= 40 && x < 50) || (y == 15 && x >= 20 && x < 24);
    if (streak) return {230, 246, 250, 255};
    const uint8_t band = static_cast<uint8_t>(y / 4);
    return {static_cast<uint8_t>(126 - 16 * band), static_cast<uint8_t>(195 - 13 * band),
            static_cast<uint8_t>(211 - 8 * band), 255};
}

// Another image beside it, cut at other rows: a smooth ramp with one tuft.
Texel field(int x, int y) {
    if (x >= 30 && x < 33 && y >= 6 && y < 8) return {79, 127, 47, 255};
    return {static_cast<uint8_t>(156 - 3 * y), static_cast<uint8_t>(198 - 4 * y), 106, 255};
}

// A translucent image, drawn textured whole.
Texel haze(int x, int y) { return {200, static_cast<uint8_t>(150 + x), static_cast<uint8_t>(100 + 5 * y), 180}; }

// The strip of water, field, water and haze drawn as the scene draws it,
// over magenta; packed, its images are drawn from their meshes.
std::vector<uint8_t> picture(GlPainterContext& gl, bool packed) {
    TestEngine world;
    world.setWorldScale(2);  // images at their own size
    SurfaceStrip strip;
    for (const char* name : {"water", "field", "water", "haze"})
        EXPECT_NE(strip.add(world, std::string("scene/near/") + name + ".png", std::nullopt), nullptr) << name;
    if (packed) strip.packImages();
    EXPECT_EQ(strip.meshOf(0) != nullptr, packed);
    gl.beginFrame();
    {
        QPainter painter;
        painter.setScreenMatrix(QMatrix(QGameApp().getScreenMatrix()));
        painter.clear(1, 0, 1, 1);  // magenta shows through any gap
        painter.setColor(Color(0.9f, 0.95f, 1.0f, 1));
        QMatrix turned;
        turned.rotate(6);
        strip.drawSurface(painter, -21.3f, 40, 1.2f, 0, 0, true, turned.matrix);
    }
    return gl.endFrame();
}

TEST(SurfaceDrawingTest, ColourStripsAndTexturedPatchesGiveThePictureOfTheWholeImages) {
    GlPainterContext gl{W, H};
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    gl.content().add("scene/near/water", platform::AssetKind::Image, png("water", 64, 16, water));
    gl.content().add("scene/near/field", platform::AssetKind::Image, png("field", 64, 16, field));
    gl.content().add("scene/near/haze", platform::AssetKind::Image, png("haze", 64, 16, haze));
    const std::vector<uint8_t> whole = picture(gl, false), drawn = picture(gl, true);
    ASSERT_EQ(whole.size(), drawn.size());
    auto magenta = [](const std::vector<uint8_t>& p, int x, int y) {
        const size_t i = 4 * static_cast<size_t>(y * W + x);
        return p[i] == 255 && p[i + 1] == 0 && p[i + 2] == 255;
    };
    int covered = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            covered += !magenta(whole, x, y);
            const size_t i = 4 * static_cast<size_t>(y * W + x);
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(whole[i + c] - drawn[i + c]));
            // Along the far edge, where the two are computed in other
            // orders, an edge pixel may go either way; anywhere else a
            // difference is a gap or a wrong colour. Rows are read back
            // bottom first: the row above is y + 1.
            const bool farEdge = y + 1 < H && (magenta(whole, x, y + 1) || magenta(drawn, x, y + 1));
            if (!farEdge) {
                EXPECT_LE(worst, 2) << "at " << x << ", " << y;
            }
        }
    // The surface covers the lower part of the view.
    EXPECT_GT(covered, W * H / 4);
    EXPECT_LT(covered, W * H * 3 / 4);
    QBitmap::releaseTextures();
}

}  // namespace
