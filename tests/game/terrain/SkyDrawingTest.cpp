// The sky drawn through the GL layer: three bands stacked on the horizon,
// each scrolled by its own speed, and the faded copy mirrored below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QGameApp.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/world/WorldFixtures.h"
#include "platform/common/PngWriter.h"
#include "support/GlPainterContext.h"

namespace {

constexpr int W = 200;  // the GL tests of one process share one size
constexpr int H = 120;

std::string fixture(const std::string& path) {
    std::ifstream in(std::string(SKYFRAY_FIXTURES) + "/missions/" + path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SkyDrawingTest, BandsScrollAtTheirSpeedsAndTheReflectionFadesBelowTheHorizon) {
    GlPainterContext gl{W, H};
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    // Bands of the 100 x 50 image from the bottom: rows 30-50 (speed 1),
    // 10-30 (speed 2), 0-10 (speed 4); a white column every 25 pixels.
    gl.content().add("scene/sky/bands", platform::AssetKind::Image, fixture("scene/sky/bands.png"));
    gl.content().add("scene/sky/skies", platform::AssetKind::Data, fixture("scene/sky/skies.xml"));
    gl.beginFrame();
    {
        auto sky = Sky::get(QContext::instance(), "scene/sky/", "bands", QSize(W, H));
        QPainter painter;
        painter.setScreenMatrix(QMatrix(QGameApp().getScreenMatrix()));
        painter.clear(0, 0, 0, 1);
        const float horizon = 70;
        sky->draw(painter, W, 100, horizon, false);
        QMatrix mirror;
        mirror.translate(0, -horizon);
        mirror.scale(1, -1);
        mirror.translate(0, horizon);
        painter.save();
        painter.setMatrix(mirror);
        sky->draw(painter, W, 100, horizon, true);
        painter.restore();
    }
    EXPECT_EQ(compareWithGolden("sky_bands_and_reflection", W, H, gl.endFrame()), "");
    QBitmap::releaseTextures();
}

// A sky of a blue gradient with white clouds: inside, on the left edge and
// on the top and bottom rows, as PNG bytes.
std::string cloudySky(int w, int h) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < h; ++row) {  // bottom row first
        const int y = h - 1 - row;
        for (int x = 0; x < w; ++x) {
            const bool cloud = (x >= 10 && x < 18 && y >= 6 && y < 10) || (x < 3 && y >= 20 && y < 24) ||
                               (x >= 40 && x < 45 && y == 0) || (x >= 50 && x < 52 && y == h - 1);
            const uint8_t gradient[4] = {static_cast<uint8_t>(40 + 3 * y), static_cast<uint8_t>(90 + y),
                                         static_cast<uint8_t>(230 - 2 * y), 255};
            for (int c = 0; c < 4; ++c) pixels.push_back(cloud ? 255 : gradient[c]);
        }
    }
    const std::string path = ::testing::TempDir() + "cloudy-sky.png";
    std::string error;
    EXPECT_TRUE(platform::writePng(path, w, h, pixels, error)) << error;
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Drawn from its gradient and cloud patches, under a turned and stretched
// matrix, the sky and its translucent reflection give the pixels of their
// images drawn whole: no seams, no gaps, nothing blended twice.
TEST(SkyDrawingTest, TheGradientAndItsCloudsGiveThePixelsOfTheWholeImage) {
    GlPainterContext gl{W, H};
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    gl.content().add("scene/sky/cloudy", platform::AssetKind::Image, cloudySky(64, 32));
    gl.content().add("scene/sky/skies", platform::AssetKind::Data,
                     "<skies><sky name=\"cloudy\" speed=\"3\"><div speed=\"2\">20</div><div "
                     "speed=\"0.5\">9</div></sky></skies>");
    auto sky = Sky::get(QContext::instance(), "scene/sky/", "cloudy", QSize(W, H));
    auto picture = [&](bool whole, bool reflection) {
        gl.beginFrame();
        {
            QPainter painter;
            painter.setScreenMatrix(QMatrix(QGameApp().getScreenMatrix()));
            painter.clear(1, 0, 1, 1);  // magenta shows through any gap
            QMatrix turned;
            turned.translate(W / 2.0f, H / 2.0f);
            turned.rotate(7);
            turned.scale(1.3f, 1.6f);
            turned.translate(-W / 2.0f, -H / 2.0f);
            painter.setMatrix(turned);
            painter.setColor(Color(0.8f, 0.9f, 1.0f, 1));
            const float horizon = 75, x = 37.3f;
            if (!whole) {
                sky->draw(painter, W, x, horizon, reflection);
            } else {
                const auto& image = reflection ? sky->reflectionBitmap() : sky->bitmap();
                for (const Sky::BandDraw& band : sky->bands(W, x, horizon, reflection)) {
                    const platform::Rect& d = band.destination;
                    const platform::Rect& r = band.source;
                    painter.drawPixmap(QRectF(d.x, d.y, d.width, d.height), image, QRectF(r.x, r.y, r.width, r.height));
                }
            }
        }
        return gl.endFrame();
    };
    for (bool reflection : {false, true}) {
        const std::vector<uint8_t> whole = picture(true, reflection), drawn = picture(false, reflection);
        ASSERT_EQ(whole.size(), drawn.size());
        int worst = 0;
        for (size_t i = 0; i < whole.size(); ++i) worst = std::max(worst, std::abs(whole[i] - drawn[i]));
        EXPECT_LE(worst, 2) << (reflection ? "reflection" : "sky");
    }
    QBitmap::releaseTextures();
}

}  // namespace

namespace {

// The near strip's images are laid under the sky colour at half opacity.
TEST(NearStripTintTest, ImagesTakeHalfTheSkyColour) {
    GlPainterContext gl{W, H};
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    // 500 x 60 pixels of (120, 160, 200).
    gl.content().add("scene/near", platform::AssetKind::Image, fixture("scene/near.png"));
    TestEngine world;
    world.setWorldScale(2);  // images at their own size
    NamedPixmapStrip strip;
    NamedPixmap* tinted = strip.add(world, "scene/near.png", NamedPixmapStrip::Reflection(Color(0, 0, 0, 1), 20));
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(tinted->image(), nullptr);
    const QTexture& pixels = *tinted->image()->texture();
    for (int y : {2, 30, 57}) {
        const uint32_t packed = pixels.getPacked(250, y);
        EXPECT_NEAR(int(packed & 0xFF), 60, 2) << y;
        EXPECT_NEAR(int(packed >> 8 & 0xFF), 80, 2) << y;
        EXPECT_NEAR(int(packed >> 16 & 0xFF), 100, 2) << y;
    }
    strip.reset();
    QBitmap::releaseTextures();
}

}  // namespace
