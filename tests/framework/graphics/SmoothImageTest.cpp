// A smooth image is drawn from a grid of its colours: only when every texel
// stays within the tolerance of what the grid's triangles show, and then
// with the colours the GL's filter gives at the grid's points.
#include "framework/graphics/SmoothImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QTexture.h"

namespace {

// A w x h image whose texel (x, y), y from the top, has colour(x, y).
QBitmap image(int w, int h, const std::function<Color(float, float)>& colour) {
    std::vector<uint8_t> pixels;
    for (int row = h - 1; row >= 0; --row)  // bottom row first
        for (int x = 0; x < w; ++x) {
            const Color c = colour((x + 0.5f) / w, (row + 0.5f) / h);
            for (float channel : {c.r, c.g, c.b, c.a})
                pixels.push_back(static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)));
        }
    return QBitmap(std::make_shared<QTexture>(w, h, pixels.data(), false, platform::WrapMode::Clamp));
}

// Like the pause screen's vignette: darker and more opaque away from a
// centre a little above the middle.
Color vignette(float u, float v) {
    const float r = std::min(1.0f, std::hypot(u - 0.5f, v - 0.45f) / 0.75f);
    return Color(0.11f - 0.06f * r, 0.18f - 0.09f * r, 0.27f - 0.13f * r, 0.45f + 0.35f * r);
}

TEST(SmoothImageTest, OnlyImagesTheGridShowsWithinTheToleranceAreTaken) {
    struct Case {
        const char* what;
        QBitmap bitmap;
        int columns, rows, tolerance;
        bool taken;
    };
    const Case cases[] = {
        {"a plain colour", image(64, 32, [](float, float) { return Color(0.2f, 0.4f, 0.6f, 0.5f); }), 2, 2, 1, true},
        {"a gentle ramp across, any grid", image(256, 16, [](float u, float) { return Color(u, 0.5f, 1 - u, 1); }), 1,
         1, 1, true},
        {"the vignette on the menus' grid", image(320, 180, vignette), 16, 20, 2, true},
        {"the vignette on too coarse a grid", image(320, 180, vignette), 4, 3, 2, false},
        {"a picture with an edge",
         image(64, 32, [](float u, float) { return u < 0.3f ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1); }), 16, 16, 2,
         false},
        {"one odd texel",
         image(64, 32,
               [](float u, float v) {
                   return std::fabs(u - 0.5f) < 0.01f && std::fabs(v - 0.5f) < 0.02f ? Color(0.5f, 0.5f, 0.5f, 1)
                                                                                     : Color(0.5f, 0.5f, 0.52f, 1);
               }),
         16, 16, 2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmoothImage::of(c.bitmap, c.columns, c.rows, c.tolerance).has_value(), c.taken) << c.what;
}

TEST(SmoothImageTest, GridPointsHoldTheFilteredColourClampedAtTheEdges) {
    // Four texels across, one row: the filter clamps at the edges, so the
    // grid's ends hold the outer texels and its middle their blend.
    const QBitmap bitmap = image(4, 1, [](float u, float) { return Color(u < 0.5f ? 0.0f : 1.0f, 0, 0, 1); });
    const std::optional<SmoothImage> smooth = SmoothImage::of(bitmap, 2, 1, 255);
    ASSERT_TRUE(smooth.has_value());
    EXPECT_NEAR(smooth->at(0, 0).r, 0.0f, 1e-6f);
    EXPECT_NEAR(smooth->at(1, 0).r, 0.5f, 1e-6f) << "between texels 1 and 2";
    EXPECT_NEAR(smooth->at(2, 0).r, 1.0f, 1e-6f);
    EXPECT_NEAR(smooth->at(1, 1).r, 0.5f, 1e-6f) << "one row: the bottom row is the top's";
}

}  // namespace
