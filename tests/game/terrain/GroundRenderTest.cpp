// The ground row drawn as the scene draws it: a coast of sea and a grass hill
// with their reflections on the open sea. The recording drawing layer paints
// it in software for the checks; with SKYFRAY_PICTURES set to a folder the
// pictures are kept there, and the same row is also drawn through OpenGL
// (offscreen, on whatever GL the machine has) for a look at the real thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/graphics/QPainter.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/terrain/GroundFixtures.h"
#include "platform/common/PngWriter.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/GlWindow.h"
#include "support/AttachedPlatform.h"

namespace {

constexpr int W = 480;
constexpr int H = 270;
constexpr float BASELINE = 170;
constexpr float OPEN_SEA[3] = {0.16f, 0.42f, 0.58f};
// Authored pixels: tiles are 160 wide and drawn at half size.
constexpr int TILE_W = 160;
constexpr int LAND_H = 200;
constexpr int SEA_H = 80;

constexpr uint32_t rgba(int r, int g, int b, int a = 255) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

constexpr uint32_t OUTLINE = rgba(0x1e, 0x23, 0x28);
constexpr uint32_t GRASS = rgba(0x7f, 0xb2, 0x4a);
constexpr uint32_t GRASS_DARK = rgba(0x4f, 0x7f, 0x2f);
constexpr uint32_t EARTH = rgba(0x8c, 0x6a, 0x44);
constexpr uint32_t EARTH_WET = rgba(0x5a, 0x55, 0x50);
constexpr uint32_t SEA_TOP = rgba(0x5f, 0xb3, 0xc6, 200);
constexpr uint32_t SKY = rgba(0x9f, 0xcd, 0xee);
constexpr uint32_t SEA_DEEP = rgba(0x1d, 0x4f, 0x73, 230);

// Land whose surface runs from row left to row right (authored pixels): an
// outline, grass, earth that stretches evenly, and from row 152 (the first
// row drawn below the water line) the shore fading into the water.
std::vector<uint32_t> land(int left, int right) {
    std::vector<uint32_t> pixels(size_t(TILE_W * LAND_H), 0);
    for (int x = 0; x < TILE_W; ++x) {
        const int surface = left + (right - left) * x / (TILE_W - 1);
        for (int y = surface; y < LAND_H; ++y) {
            uint32_t c = y < surface + 3 ? OUTLINE : y < surface + 12 ? GRASS : y < surface + 18 ? GRASS_DARK : EARTH;
            if (y >= 152) c = (EARTH_WET & 0x00ffffffu) | uint32_t(230 - (y - 152) * 4) << 24;
            pixels[size_t(y * TILE_W + x)] = c;
        }
    }
    return pixels;
}

std::vector<uint32_t> sea() {
    std::vector<uint32_t> pixels(size_t(TILE_W * SEA_H));
    for (int y = 0; y < SEA_H; ++y)
        for (int x = 0; x < TILE_W; ++x) pixels[size_t(y * TILE_W + x)] = y < 60 ? SEA_TOP : SEA_DEEP;
    return pixels;
}

class GroundRenderTest : public GroundTest {
protected:
    void SetUp() override {
        GroundTest::SetUp();
        host.width = W;
        host.height = H;
        attach(&soft);
        addImage("scene/grass", png(TILE_W, LAND_H, land(60, 60)));
        addImage("scene/grass_up", png(TILE_W, LAND_H, land(60, 20)));
        addImage("scene/grass_down", png(TILE_W, LAND_H, land(20, 60)));
        addImage("scene/sea", png(TILE_W, SEA_H, sea()));
        addImage("scene/sky", png(1, 1, SKY));
        // Scale 1: authored pixels are halved.
        readCatalogue(R"(<grounds><surface>grass</surface><surface>water</surface>
            <ground surface="grass" heights="60,60">grass.png</ground>
            <ground surface="grass" heights="60,20">grass_up.png</ground>
            <ground surface="grass" heights="20,60">grass_down.png</ground>
            <ground surface="water" type="water">sea.png</ground></grounds>)",
                      1);
    }
    void attach(platform::DrawingLayer* layer) {
        m_attached.attach(platform::Platform{&host, layer, nullptr, &content, nullptr});
    }
    AttachedPlatform m_attached;

    // Sea, sea, then grass rising twice to lift 40 and falling again; each
    // tile 80 wide, the first starting at x = -20.
    void drawCoast() {
        GroundBlockStrip strip;
        for (const char* name : {"sea.png", "sea.png", "grass.png", "grass_up.png", "grass_up.png", "grass.png",
                                 "grass.png", "grass_down.png", "grass_down.png", "sea.png"}) {
            strip.appendBlock(catalogue.getGroundPixmap(name, models, 0.5f));
        }
        QPainter painter;
        painter.initScreenMatrix();  // the shell's screen projection, in pixels
        // Open sea below the baseline, as the near strip leaves it, sky above.
        painter.clear(OPEN_SEA[0], OPEN_SEA[1], OPEN_SEA[2], 1);
        painter.drawPixmap(QRectF(0, 0, W, BASELINE), QBitmap::load("scene/sky.png"));
        strip.drawStrip(painter, -20, BASELINE, 1, 0, 0.3f, false);
    }
    static void keep(const std::string& name, const std::vector<uint8_t>& bottomUp) {
        const char* folder = std::getenv("SKYFRAY_PICTURES");
        if (!folder) return;
        std::string error;
        EXPECT_TRUE(platform::writePng(std::string(folder) + "/" + name, W, H, bottomUp, error)) << error;
    }

    RecordingDrawingLayer soft{W, H};
};

TEST_F(GroundRenderTest, HillStandsOnItsLiftAndIsMirroredOnTheSea) {
    drawCoast();
    std::vector<uint8_t> pixels;
    for (float value : soft.activeTarget().rgba)
        pixels.push_back(uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)));
    keep("ground-row-software.png", pixels);

    // The flat top of the hill (x 380 to 460) at lift 40 puts its surface
    // near row 130 (the painter samples a row low, so the image shows a row
    // high): sky above, grass and earth below.
    EXPECT_EQ(soft.pixelAt(420, 126), SKY);
    EXPECT_EQ(soft.pixelAt(420, 133), GRASS);
    EXPECT_EQ(soft.pixelAt(420, 150), EARTH);
    // The reflection is rippling rows that fade with depth, one mesh a tile
    // (WaterReflectionTest has its rows), which this recording layer does not
    // paint.
    EXPECT_NE(std::find(soft.calls.begin(), soft.calls.end(), "drawMesh"), soft.calls.end());
    // Below the reflection of the hill top, the open sea as beside the coast.
    EXPECT_EQ(soft.pixelAt(420, 234) & 0xffffffu, soft.pixelAt(10, 234) & 0xffffffu);
    EXPECT_EQ(soft.pixelAt(10, 234) & 0xffffffu, rgba(41, 107, 148) & 0xffffffu);
}

TEST_F(GroundRenderTest, OpenGlPictureOnRequest) {
    if (!std::getenv("SKYFRAY_PICTURES")) GTEST_SKIP() << "set SKYFRAY_PICTURES to draw through OpenGL";
    std::string error;
    platform::GlWindow window(platform::GlWindow::Request{W, H, false, true}, error);
    if (!window.isOpen()) GTEST_SKIP() << "no GL: " << error;
    {
        platform::GlDrawingLayer gl(W, H);
        attach(&gl);
        gl.beginFrame(W, H);
        drawCoast();
        gl.endFrame();
        keep("ground-row.png", gl.readPixels(0, 0, W, H));
        QBitmap::releaseTextures();
        attach(&soft);
    }
}

}  // namespace
