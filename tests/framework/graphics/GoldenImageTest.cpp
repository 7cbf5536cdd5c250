// Pictures drawn by the painter through the real OpenGL ES 2 layer (headless,
// software GL) and compared with the checked-in golden images. Run with
// SKYFRAY_UPDATE_GOLDEN=1 to redraw them, then look at every one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QGameApp.h"
#include "support/DrawnBitmap.h"
#include "support/GlPainterContext.h"

namespace {

constexpr int W = 200;
constexpr int H = 120;
constexpr uint32_t OUTLINE = 0xFF28231E;  // #1e2328
constexpr uint32_t CREAM = 0xFFC8E1E9;    // #e9e1c8
constexpr uint32_t SLATE = 0xFF8A6A4A;    // #4a6a8a

// A small aircraft seen from the side, nose to the right: slate body, cream
// wing, dark outline.
std::shared_ptr<QEditableBitmap> plane() {
    return drawnBitmap(32, 16, [](int x, int y) -> uint32_t {
        const float dx = (x - 16.5f) / 14, dy = (y - 8.5f) / 4;
        const bool body = dx * dx + dy * dy <= 1;
        const bool fin = x >= 3 && x <= 7 && y >= 2 && y <= 8 && (x - 3) >= (8 - y) / 2;
        const bool wing = x >= 12 && x <= 20 && y >= 8 && y <= 10;
        if (wing) return CREAM;
        if (body || fin) {
            const float ex = (x - 16.5f) / 12.5f, ey = (y - 8.5f) / 3;
            return (ex * ex + ey * ey <= 1 || (fin && x > 3 && y > 2)) ? SLATE : OUTLINE;
        }
        return 0;
    });
}

std::string check(GlPainterContext& gl, const std::string& name) {
    return compareWithGolden(name, gl.width(), gl.height(), gl.endFrame());
}

class GoldenImageTest : public GlPainterTest {
protected:
    GoldenImageTest() : GlPainterTest(W, H) {}
};

QMatrix turnedAbout(float degrees, float cx, float cy, float scale = 1) {
    QMatrix m;
    m.translate(-cx, -cy);
    m.scale(scale, scale);
    m.rotate(degrees);
    return m;
}

TEST_F(GoldenImageTest, RotatedTintedSprite) {
    auto sprite = plane();
    painter->drawPixmap(QRectF(10, 10, 64, 32), sprite);  // untinted, for comparison
    painter->save();
    QMatrix m = turnedAbout(-30, 16, 8, 2);
    m.translate(130, 64);
    painter->setMatrix(m);
    painter->setColor(Color(1, 0.55f, 0.3f, 0.9f));
    painter->drawPixmap(0, 0, sprite);
    painter->restore();
    EXPECT_EQ(check(gl, "painter_rotated_tinted_sprite"), "");
}

TEST_F(GoldenImageTest, ClippedSpriteUnderARotatedScene) {
    auto checker = drawnBitmap(40, 40, [](int x, int y) { return ((x / 5 + y / 5) % 2) ? 0xFF3D3D44u : 0xFFEEF2F2u; });
    QMatrix scene = turnedAbout(30, W / 2.0f, H / 2.0f);
    scene.translate(W / 2.0f, H / 2.0f);
    painter->setMatrix(scene);
    painter->setClipping(QRect(70, 30, 60, 60));
    painter->drawPixmap(QRectF(40, 0, 120, 120), checker);
    painter->clearClipping();
    painter->setMatrix(nullptr);
    painter->drawPixmap(QRectF(4, 4, 32, 16), plane());  // after the clip: drawn whole
    EXPECT_EQ(check(gl, "painter_clipped_rotated"), "");
}

TEST_F(GoldenImageTest, NineSliceButton) {
    // A rounded button: dark outline, slate face, a lighter top half.
    // Its top and bottom pixel rows stay empty: regions are drawn one row lower.
    auto button = drawnBitmap(24, 26, [](int x, int y) -> uint32_t {
        if (y == 0 || y == 25) return 0;
        --y;
        const float cx = std::clamp(x + 0.5f, 8.0f, 16.0f), cy = std::clamp(y + 0.5f, 8.0f, 16.0f);
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        if (d > 8) return 0;
        if (d > 6) return OUTLINE;
        return y < 12 ? 0xFFA0866Du : SLATE;
    });
    painter->drawStretchedPixmap(QRectF(20, 20, 160, 48), button);
    painter->drawStretchedPixmap(QRectF(70, 80, 60, 24), button);
    painter->drawStretchedPixmap(QRectF(150, 80, 24, 26), button);  // at its own size
    EXPECT_EQ(check(gl, "painter_nine_slice_button"), "");
}

// Glyphs 5 x 7 in cells 9 high whose top and bottom pixel rows stay empty
// (a cell is read and drawn one row lower), two transparent columns apart.
std::shared_ptr<QBitmap> testFontImage() {
    static const char* const GLYPHS[][7] = {
        {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"},  // A
        {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."},  // V
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
        {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."},  // o
        {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"},  // W
        {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."},  // .
    };
    const int count = 6, w = count * 7;
    return drawnBitmap(w, 9, [&](int x, int y) -> uint32_t {
        const int glyph = x / 7, column = x % 7;
        if (y == 0 || y == 8 || column >= 5) return 0;
        return GLYPHS[glyph][y - 1][column] == '#' ? 0xFFFFFFFFu : 0;
    });
}

TEST_F(GoldenImageTest, KernedTextLine) {
    auto font = QBitmapFont::create(testFontImage(), 1, "AVToW.", 3, 0.9f);
    ASSERT_TRUE(font);
    const Color ink(0.12f, 0.14f, 0.16f, 1);
    font->draw(*painter, ink, 10, 30, "TAVo WAV.", QPainter::QAlign::Left);
    font->setKerning(0);
    font->draw(*painter, ink, 10, 58, "TAVo WAV.", QPainter::QAlign::Left);
    font->setKerning(1);
    font->draw(*painter, Color(0.64f, 0.23f, 0.16f, 1), W / 2.0f, 84, "To\nW", QPainter::QAlign::Center);
    EXPECT_LT(font->getWidth("TAVo"),
              font->getWidth("T") + font->getWidth("A") + font->getWidth("V") + font->getWidth("o"));
    EXPECT_EQ(check(gl, "font_kerned_text"), "");
}

TEST_F(GoldenImageTest, OffscreenPainterResult) {
    auto canvas =
        drawnBitmap(64, 48, [](int x, int y) { return (x < 2 || y < 2 || x > 61 || y > 45) ? OUTLINE : 0xFF9ACFE3u; });
    auto sprite = plane();
    {
        QPainter offscreen(canvas.get());
        offscreen.drawPixmap(4, 4, sprite);
        offscreen.save();
        QMatrix m = turnedAbout(20, 16, 8);
        m.translate(40, 30);
        offscreen.setMatrix(m);
        offscreen.setColor(Color(1, 0.5f, 0.5f, 1));
        offscreen.drawPixmap(0, 0, sprite);
        offscreen.restore();
        offscreen.render();
    }
    ASSERT_EQ(canvas->size(), QSize(64, 48));
    std::vector<int32_t> corner(1), middle(1);
    canvas->getPixels(corner, 0, 0, 1, 1);
    canvas->getPixels(middle, 28, 11, 1, 1);  // on the first plane's body
    EXPECT_EQ(static_cast<uint32_t>(corner[0]), OUTLINE);
    EXPECT_EQ(static_cast<uint32_t>(middle[0]), SLATE);
    painter->drawPixmap(QRectF(8, 12, 128, 96), canvas);
    painter->drawPixmap(140, 12, canvas);
    EXPECT_EQ(check(gl, "painter_offscreen_result"), "");
}

// toEditable copies on the CPU; the copy must be what the GL layer draws for
// the same region at one texel per pixel, one-row offset included.
TEST_F(GoldenImageTest, EditableCopyMatchesWhatTheLayerDraws) {
    auto source =
        drawnBitmap(16, 12, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16) | uint32_t(y * 20) << 8; });
    const QRect region(3, 2, 9, 7);
    auto drawnByGl = std::make_shared<QBitmap>(region.w, region.h);
    {
        QPainter offscreen(drawnByGl.get());
        offscreen.drawPixmap(QRectF(0, 0, region.w, region.h), source, QRectF(region.x, region.y, region.w, region.h));
        offscreen.render();
    }
    auto copied = source->toEditable(region);
    ASSERT_TRUE(copied);
    std::vector<int32_t> expected(static_cast<size_t>(region.w) * region.h), actual(expected.size());
    copied->getPixels(expected, 0, 0, region.w, region.h);
    drawnByGl->getPixels(actual, 0, 0, region.w, region.h);
    EXPECT_EQ(actual, expected);
}

}  // namespace

namespace {

// A picture without its golden fails, and the run does not make one: goldens
// are written only with SKYFRAY_UPDATE_GOLDEN=1.
TEST_F(GoldenImageTest, AMissingGoldenFailsAndIsNotWritten) {
    if (const char* update = std::getenv("SKYFRAY_UPDATE_GOLDEN"); update && std::string(update) == "1")
        GTEST_SKIP() << "goldens are being written";
    const std::string name = "no_such_golden";
    const std::string reason = check(gl, name);
    EXPECT_NE(reason.find("no golden image"), std::string::npos) << reason;
    EXPECT_FALSE(std::filesystem::exists(std::string(SKYFRAY_GOLDEN_DIR) + "/" + name + ".png"));
}

}  // namespace
