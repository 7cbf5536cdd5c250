/*
 * Finds the glyphs of a font image by scanning its pixels, then lays out and draws text with them.
 * create cuts the image into rows of equal height, and scanRow splits a row at its gaps and gives
 * the glyphs to the next characters in turn. drawScaledRow works out the positions both for
 * measuring and for drawing, so that alignment agrees with what is drawn. Glyph data stays in
 * image pixels and can be shared between fonts, which apply their own scale when drawing.
 */
#include "framework/graphics/QBitmapFont.h"

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/Utf8.h"

namespace {

constexpr char32_t SPACE = 32;

// Adds the glyphs of one row of the font image, already read into rowPixels.
void scanRow(const std::vector<int32_t>& rowPixels, int w, int y, int charH, const std::u32string& chars, size_t& k,
             QBitmapFont::CharMap& map) {
    int x = 0;
    while (x < w) {
        while (x < w && QBitmapFont::isVerticalGap(rowPixels, x, w, charH)) ++x;
        int e = x;
        while (e < w && !QBitmapFont::isVerticalGap(rowPixels, e, w, charH)) ++e;
        // Empty when only gap columns were left. With solid columns 2 to 4 and 6 to 7 in a row 10
        // wide, the passes find x 2 (3 wide) and x 6 (2 wide), and the last one ends with x and e
        // both 10.
        if (e - x >= 1) {
            std::vector<int> kernLeft, kernRight;
            QBitmapFont::measureKerns(rowPixels, x, e - x, charH, w, 1, kernLeft, kernRight);
            if (k < chars.size()) {
                const QRectF rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(e - x),
                                  static_cast<float>(charH));
                map.try_emplace(chars[k], chars[k], rect, std::move(kernLeft), std::move(kernRight));
                ++k;
            }
        }
        x = e + 1;
    }
}

}  // namespace

std::unique_ptr<QBitmapFont> QBitmapFont::create(std::shared_ptr<QBitmap> bitmap, int rows, const std::string& chars,
                                                 float scale, float baseline) {
    if (!bitmap) return nullptr;  // its loader named the file
    if (rows < 1 || bitmap->h / rows < 1) {
        QLog::write("QBitmapFont: fewer pixel rows than glyph rows");
        return nullptr;
    }
    const int w = bitmap->w, h = bitmap->h;
    // The copy has one pixel per logical pixel, so the rectangles scanned from it are in the units
    // drawPixmap takes for its source.
    std::shared_ptr<QEditableBitmap> copy = bitmap->toEditable();
    if (!copy) return nullptr;
    // Rounded down: 100 pixel rows in 3 glyph rows give cells of 33, and the last pixel row is not
    // read.
    const int charH = h / rows;
    std::vector<int32_t> rowPixels(static_cast<size_t>(w) * (charH + 1));
    const std::u32string characters = utf8ToCodePoints(chars);
    auto map = std::make_shared<CharMap>();
    // Runs on from row to row, so a new row continues chars where the one above stopped.
    size_t k = 0;
    for (int r = 0; r < rows; ++r) {
        const int y = r * charH;
        copy->getPixels(rowPixels, 0, y, w, charH);
        scanRow(rowPixels, w, y, charH, characters, k, *map);
    }
    return std::make_unique<QBitmapFont>(std::move(bitmap), std::move(map), static_cast<float>(charH), baseline, scale);
}

std::unique_ptr<QBitmapFont> QBitmapFont::blank(float charHeight, float scale, float baseline) {
    // The null bitmap is not drawn, because drawScaledRow finds no glyph in the empty map.
    return std::make_unique<QBitmapFont>(nullptr, std::make_shared<CharMap>(), charHeight, baseline, scale);
}

// baseline is a fraction of the line height: cells of 40 pixels, scale 0.5 and baseline 0.8 give
// size 20 and mBaseline 16.
QBitmapFont::QBitmapFont(std::shared_ptr<QBitmap> bitmap, std::shared_ptr<CharMap> chars, float charHeight,
                         float baseline, float scale, float spacing, float kerning)
    : mChars(std::move(chars)),
      mBitmap(std::move(bitmap)),
      mBaseline(charHeight * scale * baseline),
      mScale(scale),
      mKerning(kerning),
      mSpacing(spacing) {
    size = charHeight * scale;
}

// The scale multiplies the one font already has. Kerning cached in the shared glyphs suits both
// fonts, since it is kept unscaled.
QBitmapFont::QBitmapFont(const QBitmapFont& font, float scale)
    : mChars(font.mChars),
      mBitmap(font.mBitmap),
      mBaseline(font.mBaseline * scale),
      mScale(font.mScale * scale),
      mKerning(font.mKerning),
      mSpacing(font.mSpacing) {
    size = font.size * scale;
}

QBitmapFont& QBitmapFont::setKerning(float k) {
    mKerning = k;
    return *this;
}

QBitmapFont& QBitmapFont::setSpacing(float s) {
    mSpacing = s;
    return *this;
}

QCBitmapFontChar* QBitmapFont::getFontChar(char32_t c) const {
    auto found = mChars->find(c);
    return found == mChars->end() ? nullptr : &found->second;
}

void QBitmapFont::drawRow(QPainter& painter, float x, float y, const std::string& text, QPainter::QAlign align) {
    const float top = y - mBaseline;
    // A null painter only measures. A row 50 wide at x 100 starts at 50 when right-aligned and at
    // 75 when centred.
    if (align == QPainter::QAlign::Right) x -= drawScaledRow(nullptr, x, top, text);
    if (align == QPainter::QAlign::Center) x -= drawScaledRow(nullptr, x, top, text) * 0.5f;
    drawScaledRow(&painter, x, top, text);
}

float QBitmapFont::drawScaledRow(QPainter* painter, float x, float y, const std::string& text) {
    if (text.empty()) return 0;
    const float space = size * 0.4f;
    const float gap = mSpacing * space * 0.15f;
    float cursor = x;
    QCBitmapFontChar* previous = nullptr;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCodePoint(text, i);
        if (c == SPACE) {
            // The glyph after a space is still kerned against the one before it.
            cursor += space;
            continue;
        }
        QCBitmapFontChar* glyph = getFontChar(c);
        if (!glyph) {
            // An unknown character takes no room, and the glyph after it is not kerned.
            previous = nullptr;
            continue;
        }
        if (previous && mKerning > 0) cursor -= previous->getKern(*glyph) * mScale * mKerning;
        if (painter)
            painter->drawPixmap(QRectF(cursor, y, glyph->width() * mScale, glyph->height() * mScale), mBitmap.get(),
                                glyph->rect);
        // The last glyph adds its gap too. At size 20, scale 1 and default spacing and kerning,
        // glyphs 10 and 12 wide with a kern of 2 measure 10 + 1.2 - 2 + 12 + 1.2 = 22.4.
        cursor += glyph->width() * mScale + gap;
        previous = glyph;
    }
    return cursor - x;
}

// Unsigned before the shift: an alpha of 128 or more makes the int32_t negative, and its sign
// would fill the upper bits.
bool QBitmapFont::isSolidPixel(int32_t pixel) { return (static_cast<uint32_t>(pixel) >> 24) > 100; }

bool QBitmapFont::isVerticalGap(const std::vector<int32_t>& rowPixels, int x, int w, int h) {
    for (int i = 0; i < h; ++i)
        if (isSolidPixel(rowPixels[static_cast<size_t>(i) * w + x])) return false;
    return true;
}

void QBitmapFont::measureKerns(const std::vector<int32_t>& rowPixels, int x, int charW, int charH, int w, float,
                               std::vector<int>& kernLeft, std::vector<int>& kernRight) {
    // charW stands for a row without solid pixels, as the loops below then write nothing. In a
    // glyph 6 wide, a row solid from column 1 to 3 gets 1 at the left and 2 at the right.
    kernLeft.assign(static_cast<size_t>(charH), charW);
    kernRight.assign(static_cast<size_t>(charH), charW);
    for (int i = 0; i < charH; ++i) {
        const int32_t* row = &rowPixels[static_cast<size_t>(i) * w + x];
        for (int j = 0; j < charW; ++j)
            if (isSolidPixel(row[j])) {
                kernLeft[i] = j;
                break;
            }
        for (int j = 0; j < charW; ++j)
            if (isSolidPixel(row[charW - 1 - j])) {
                kernRight[i] = j;
                break;
            }
    }
}
