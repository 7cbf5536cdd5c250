#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QCBitmapFontChar.h"
#include "framework/graphics/QFont.h"

// Text drawn glyph by glyph from a font image: the glyphs stand side by side
// in one or more rows, separated by fully transparent columns. Neighbouring
// glyphs are moved together by their narrowest gap (kerning).
//
// Glyph cells are read and drawn one pixel row lower than they lie (the
// painter's source conversion), so a font image keeps the top and the bottom
// pixel row of every cell empty.
class QBitmapFont : public QFont {
public:
    using CharMap = std::map<char32_t, QCBitmapFontChar>;

    // Scans the image: the glyphs of each row are paired, in reading order,
    // with the characters of chars (UTF-8). Every character takes the next
    // glyph of the image, so a character listed twice takes two glyphs and
    // keeps the first. Glyphs beyond the end of chars are ignored. Null after
    // a log line when the image cannot be read.
    static std::unique_ptr<QBitmapFont> create(std::shared_ptr<QBitmap> bitmap, int rows, const std::string& chars,
                                               float scale, float baseline);
    // A font with no glyphs: it measures and draws every text as blank
    // space, and keeps the line height of a cell charHeight pixels high, so
    // a screen whose font image failed lays out and draws without its text.
    static std::unique_ptr<QBitmapFont> blank(float charHeight, float scale, float baseline);

    QBitmapFont(std::shared_ptr<QBitmap> bitmap, std::shared_ptr<CharMap> chars, float charHeight, float baseline,
                float scale = 1, float spacing = 1, float kerning = 1);
    // Shares font's glyphs and image, sized by scale.
    QBitmapFont(const QBitmapFont& font, float scale);

    QBitmapFont& setKerning(float k);
    QBitmapFont& setSpacing(float s);
    QCBitmapFontChar* getFontChar(char32_t c) const;

    void drawRow(QPainter& painter, float x, float y, const std::string& text, QPainter::QAlign align) override;
    float getWidth(const std::string& text) override { return drawScaledRow(nullptr, 0, 0, text); }
    // One row with its glyph cells' top at y; returns its width. Measures only
    // when painter is null.
    float drawScaledRow(QPainter* painter, float x, float y, const std::string& text);

    // A pixel is solid when its alpha is above 100 of 255.
    static bool isSolidPixel(int32_t pixel);
    // No pixel of column x (h rows of a buffer w wide) is solid.
    static bool isVerticalGap(const std::vector<int32_t>& rowPixels, int x, int w, int h);
    // Per glyph row, the empty columns at the left and at the right end of
    // the glyph at x (charW wide); charW for an empty row.
    static void measureKerns(const std::vector<int32_t>& rowPixels, int x, int charW, int charH, int w, float scale,
                             std::vector<int>& kernLeft, std::vector<int>& kernRight);

    std::shared_ptr<CharMap> mChars;
    std::shared_ptr<QBitmap> mBitmap;
    float mBaseline;
    float mScale;
    float mKerning;
    float mSpacing;
};
