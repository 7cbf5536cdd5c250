#include "framework/graphics/QBitmapFont.h"

#include <gtest/gtest.h>

#include "framework/graphics/GraphicsFixture.h"

namespace {

// A one-row font image, 10 x 4, glyphs A (columns 0-1), B (3-5), C (8-9) with
// transparent columns between them; C touches the right edge. The copy the
// font scans samples one row lower (the painter's source conversion), so the
// image's top row is left empty and its bottom row counts twice.
const char* const FONT_ROWS[] = {
    "..........",
    "AA.BB...CC",
    "AA.BB....C",
    "AA.BBB...C",
};

std::vector<uint32_t> fontPixels() {
    std::vector<uint32_t> pixels;
    for (const char* row : FONT_ROWS)
        for (const char* c = row; *c; ++c) pixels.push_back(*c == '.' ? 0x40FFFFFFu : 0xFFFFFFFFu);  // faint is empty
    return pixels;
}

class QBitmapFontTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        addImage("menu/font/test", png(10, 4, fontPixels()));
        bitmap = QBitmap::load("menu/font/test.png");
        ASSERT_TRUE(bitmap);
        font = QBitmapFont::create(bitmap, 1, "ABC", 1, 0.75f);
        ASSERT_TRUE(font);
    }

    std::shared_ptr<QBitmap> bitmap;
    std::unique_ptr<QBitmapFont> font;
};

TEST_F(QBitmapFontTest, GlyphsAreFoundBetweenTransparentColumns) {
    const struct {
        char32_t c;
        QRectF rect;
        std::vector<int> left, right;
    } glyphs[] = {
        {U'A', QRectF(0, 0, 2, 4), {0, 0, 0, 0}, {0, 0, 0, 0}},
        {U'B', QRectF(3, 0, 3, 4), {0, 0, 0, 0}, {1, 1, 0, 0}},
        {U'C', QRectF(8, 0, 2, 4), {0, 1, 1, 1}, {0, 0, 0, 0}},
    };
    for (const auto& g : glyphs) {
        SCOPED_TRACE(static_cast<char>(g.c));
        const QCBitmapFontChar* glyph = font->getFontChar(g.c);
        ASSERT_TRUE(glyph);
        EXPECT_EQ(glyph->rect, g.rect);
        EXPECT_EQ(glyph->mKernLeft, g.left);
        EXPECT_EQ(glyph->mKernRight, g.right);
    }
    EXPECT_FALSE(QBitmapFont::isSolidPixel(100 << 24 | 0xFFFFFF));
    EXPECT_TRUE(QBitmapFont::isSolidPixel(101 << 24));
    EXPECT_EQ(font->size, 4);
    EXPECT_FLOAT_EQ(font->mBaseline, 3);
    EXPECT_EQ(font->getFontChar(U'D'), nullptr);
    EXPECT_EQ(font->getFontChar(U'B')->getKernLeft(4), 0);  // outside the glyph

    // Every character takes a glyph: a repeated one keeps its first, the
    // rest of the set still lines up, and characters past the glyphs get none.
    auto repeated = QBitmapFont::create(bitmap, 1, "AABD", 1, 1);
    EXPECT_EQ(repeated->getFontChar(U'A')->rect, QRectF(0, 0, 2, 4));
    EXPECT_EQ(repeated->getFontChar(U'B')->rect, QRectF(8, 0, 2, 4));
    EXPECT_EQ(repeated->getFontChar(U'D'), nullptr);
}

TEST_F(QBitmapFontTest, KerningIsTheNarrowestGapLessATenthOfTheHeight) {
    QCBitmapFontChar& b = *font->getFontChar(U'B');
    QCBitmapFontChar& c = *font->getFontChar(U'C');
    EXPECT_FLOAT_EQ(b.getKern(c), 0.6f);  // rows: 1 + 0, 1 + 1, 0 + 1, 0 + 1, less 0.4
    EXPECT_FLOAT_EQ(c.getKern(b), 0.0f);  // never negative
    EXPECT_EQ(b.mKernings.count(U'C'), 1u);
}

TEST_F(QBitmapFontTest, RowWidthsCountSpacesGapsAndKerning) {
    // Space 4 x 0.4 = 1.6; extra gap after each glyph 1.6 x 0.15 = 0.24.
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {"", 0},
        {"   ", 4.8f},
        {"A", 2.24f},
        {"BC", 3.24f - 0.6f + 2.24f},
        {"B C", 3.24f + 1.6f - 0.6f + 2.24f},  // kerned across the space
        {"B?C", 3.24f + 2.24f},                // not kerned across a missing glyph
    };
    for (const auto& c : cases) EXPECT_NEAR(font->getWidth(c.text), c.width, 1e-4f) << c.text;

    font->setKerning(0);
    EXPECT_NEAR(font->getWidth("BC"), 5.48f, 1e-4f);
    font->setKerning(1).setSpacing(2);
    EXPECT_NEAR(font->getWidth("A"), 2.48f, 1e-4f);
    font->setSpacing(1);

    QBitmapFont twice(*font, 2);
    EXPECT_NEAR(twice.getWidth("BC"), 2 * (3.24f - 0.6f + 2.24f), 1e-4f);
    EXPECT_EQ(twice.size, 8);
}

TEST_F(QBitmapFontTest, RowsAlignOnTheBaseline) {
    QPainter painter;
    const float width = font->getWidth("AB");  // 5.48
    const struct {
        QPainter::QAlign align;
        float left;
    } cases[] = {
        {QPainter::QAlign::Left, 50},
        {QPainter::QAlign::Center, 50 - width / 2},
        {QPainter::QAlign::Right, 50 - width},
    };
    for (const auto& c : cases) {
        layer.quads.clear();
        font->drawRow(painter, 50, 10, "AB", c.align);
        ASSERT_EQ(layer.quads.size(), 2u);
        EXPECT_NEAR(layer.quads[0].destination.x, c.left, 1e-4f);
        EXPECT_FLOAT_EQ(layer.quads[0].destination.y, 7);  // baseline 10, less 0.75 of the cell
        EXPECT_NEAR(layer.quads[1].destination.x, c.left + 2.24f, 1e-4f);
        EXPECT_FLOAT_EQ(layer.quads[1].destination.width, 3);
        // The glyph's cell of the image, through the painter's source conversion.
        EXPECT_FLOAT_EQ(layer.quads[1].source.x, 0.3f);
        EXPECT_FLOAT_EQ(layer.quads[1].source.y, -0.25f);
    }
}

TEST_F(QBitmapFontTest, LineFeedsBreakRowsExceptAtTheStart) {
    QPainter painter;
    painter.setOpacity(0.8f);
    const struct {
        const char* text;
        std::vector<float> tops;
    } cases[] = {
        {"A\nB", {7, 11}},
        {"A\nB\nC", {7, 11, 15}},
        {"\nAB", {7, 7}},  // one row: the line feed draws nothing
        {"A\n\nB", {7, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        layer.quads.clear();
        font->draw(painter, Color(1, 0, 0, 0.5f), 0, 10, c.text, QPainter::QAlign::Left);
        ASSERT_EQ(layer.quads.size(), c.tops.size());
        for (size_t i = 0; i < c.tops.size(); ++i) EXPECT_FLOAT_EQ(layer.quads[i].destination.y, c.tops[i]);
        EXPECT_NEAR(layer.quads[0].colour.alpha, 0.5f * 0.8f * 0.8f, 1e-6f);
        EXPECT_EQ(layer.quads[0].colour.green, 0);
    }
    EXPECT_EQ(painter.color(), Color(1, 1, 1, 0.8f));
    EXPECT_EQ(QFont::indexOf("ab\n", '\n'), 2);
    EXPECT_EQ(QFont::indexOf("ab", '\n'), -1);
}

// The image's loader has named a missing file; only the scanner's own
// refusal is its line.
TEST_F(QBitmapFontTest, MissingImageGivesNoFont) {
    EXPECT_FALSE(QBitmapFont::create(nullptr, 1, "A", 1, 1));
    EXPECT_FALSE(QBitmapFont::create(bitmap, 5, "A", 1, 1));  // cells less than a pixel high
    EXPECT_EQ(host.logLines.size(), 1u);
}

TEST_F(QBitmapFontTest, ABlankFontKeepsItsLineHeightAndDrawsNothing) {
    auto blank = QBitmapFont::blank(40, 0.5f, 0.75f);
    QPainter painter;
    blank->draw(painter, Color::white(), 50, 10, "AB C\nD", QPainter::QAlign::Center);
    EXPECT_TRUE(layer.quads.empty());
    EXPECT_FLOAT_EQ(blank->size, 20);
    EXPECT_FLOAT_EQ(blank->getWidth("ABC"), 0);
}

}  // namespace
