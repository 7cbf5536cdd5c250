// The sky drawn through the GL layer: three bands stacked on the horizon,
// each scrolled by its own speed, and the faded copy mirrored below it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QContext.h"
#include "framework/shell/QGameApp.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/world/WorldFixtures.h"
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

}  // namespace

namespace {

// The near strip's images are laid under the sky colour at half opacity.
TEST(NearStripTintTest, ImagesTakeHalfTheSkyColour) {
    GlPainterContext gl{W, H};
    if (!gl.error().empty()) GTEST_SKIP() << "no OpenGL ES 2: " << gl.error();
    // 500 x 60 pixels of (120, 160, 200).
    gl.content().add("scene/near", platform::AssetKind::Image, fixture("scene/near.png"));
    TestEngine world;
    world.m_scale = 2;  // images at their own size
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
