/*
 * Draws a string as one strip of outlined glyphs, using FreeType for the shapes. Each character
 * becomes its own mask, holding the plain coverage and the same coverage grown by a round brush.
 * The masks are copies, so the font is closed before layout starts. Layout then takes two passes
 * over them: the first adds up row widths to size the image, the second paints. Both passes
 * measure a glyph by its solid columns, and they have to agree or glyphs would run past the width
 * reserved for them.
 */
#include "GlyphStrip.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Coverage of one glyph, already grown by the rim.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int left = 0;  // pen offset of column 0
    int top = 0;   // rows above the baseline of row 0
    int advance = 0;
    std::vector<uint8_t> fill;
    std::vector<uint8_t> rim;
};

// Reads outside the bitmap count as empty, because the mask is wider than the bitmap by the
// outline on each side and the brush reaches further still.
uint8_t sampleOr0(const FT_Bitmap& b, int x, int y) {
    if (x < 0 || y < 0 || x >= int(b.width) || y >= int(b.rows)) return 0;
    return b.buffer[y * b.pitch + x];
}

// When FreeType cannot load the character the mask stays 0 by 0. It still takes one column plus
// the gap in the layout, so later glyphs keep their order.
GlyphMask maskOf(FT_Face face, char32_t c, int outline) {
    GlyphMask m;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) return m;
    const FT_Bitmap& b = face->glyph->bitmap;
    m.width = int(b.width) + 2 * outline;
    m.height = int(b.rows) + 2 * outline;
    m.left = face->glyph->bitmap_left - outline;
    m.top = face->glyph->bitmap_top + outline;
    m.advance = int(face->glyph->advance.x >> 6);
    m.fill.assign(size_t(m.width) * size_t(m.height), 0);
    m.rim.assign(m.fill.size(), 0);
    // The extra half rounds the brush off: with outline 3 the limit is 9.5, so offset (3,0) at 9
    // is inside and (3,1) at 10 is not. With outline 0 only the pixel itself counts, and the rim
    // equals the fill.
    float r2 = float(outline) * float(outline) + 0.5f;
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            int sx = x - outline, sy = y - outline;
            m.fill[size_t(y) * size_t(m.width) + size_t(x)] = sampleOr0(b, sx, sy);
            // A round brush: the rim is the strongest coverage within the radius.
            uint8_t best = 0;
            for (int dy = -outline; dy <= outline; ++dy) {
                for (int dx = -outline; dx <= outline; ++dx) {
                    if (float(dx * dx + dy * dy) > r2) continue;
                    best = std::max(best, sampleOr0(b, sx + dx, sy + dy));
                }
            }
            m.rim[size_t(y) * size_t(m.width) + size_t(x)] = best;
        }
    }
    return m;
}

// Only the solid columns are painted: the faint fringe beyond them would
// otherwise leave the separating columns not quite transparent.
void paintMask(Image& image, const GlyphMask& m, int x0, int baselineY, int firstColumn, int lastColumn,
               const GlyphStripStyle& style) {
    for (int y = 0; y < m.height; ++y) {
        int iy = baselineY - m.top + y;
        if (iy < 0 || iy >= image.height) continue;
        for (int x = firstColumn; x <= lastColumn; ++x) {
            int ix = x0 + x;
            if (ix < 0 || ix >= image.width) continue;
            float f = m.fill[size_t(y) * size_t(m.width) + size_t(x)] / 255.0f;
            float a = m.rim[size_t(y) * size_t(m.width) + size_t(x)] / 255.0f;
            // The brush includes its own centre, so the rim is at least as strong as the fill;
            // where it is zero there is no fill to lose either.
            if (a <= 0) continue;
            uint8_t* p = image.at(ix, iy);
            for (int c = 0; c < 3; ++c) {
                float fillC = float((style.fill >> (16 - 8 * c)) & 0xff);
                float rimC = float((style.rim >> (16 - 8 * c)) & 0xff);
                // Alpha comes from the rim alone, while the fill coverage moves the colour from
                // rim to fill. Pixels stay straight RGBA, as Image expects.
                p[c] = uint8_t(std::lround(rimC + (fillC - rimC) * f));
            }
            p[3] = uint8_t(std::lround(a * 255));
        }
    }
}

// Columns of a mask that hold any solid pixel (the game's "alpha above 100").
std::pair<int, int> solidColumns(const GlyphMask& m) {
    // A mask without a solid pixel returns {width, -1}; callers detect it by last being less than
    // first, and a loop from first to last then does nothing.
    int first = m.width, last = -1;
    for (int x = 0; x < m.width; ++x) {
        for (int y = 0; y < m.height; ++y) {
            if (m.rim[size_t(y) * size_t(m.width) + size_t(x)] > 100) {
                first = std::min(first, x);
                last = std::max(last, x);
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

std::u32string textCharacterSet() {
    // The hyphen stands here twice, so the strip has 73 glyphs for 72 different characters.
    return U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.,/-&!0123456789+-=?'";
}

std::u32string numbersCharacterSet() { return U"0123456789-"; }

Image renderGlyphStrip(const std::u32string& chars, const GlyphStripStyle& style) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) return {};
    FT_Face face;
    if (FT_New_Face(library, style.fontFile.c_str(), 0, &face)) {
        fprintf(stderr, "%s: cannot open font\n", style.fontFile.c_str());
        FT_Done_FreeType(library);
        return {};
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.pixelSize));
    std::vector<GlyphMask> masks;
    for (char32_t c : chars) masks.push_back(maskOf(face, c, style.outline));
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    int rows = std::max(1, style.rows);
    // Rounded up, so the last row takes the shortfall: 73 characters over 2 rows give 37 and 36.
    size_t perRow = (chars.size() + size_t(rows) - 1) / size_t(rows);
    // Glyphs are placed by their solid columns only, so the gap between two
    // glyphs is exactly `gap` transparent columns whatever the font's bearings.
    std::vector<int> rowWidths(size_t(rows), 0);
    for (size_t i = 0; i < masks.size(); ++i) {
        auto [first, last] = solidColumns(masks[i]);
        int w = last >= first ? last - first + 1 : 1;
        rowWidths[i / perRow] += w + style.gap;
    }
    // Each glyph brought its right-hand gap along; the one added here is the left margin where the
    // cursors start. Three glyphs 10 wide with gap 4 need 3 * 14 + 4 = 46 columns.
    int width = *std::max_element(rowWidths.begin(), rowWidths.end()) + style.gap;
    Image image(width, style.cellHeight * rows);
    std::vector<int> cursor(size_t(rows), style.gap);
    for (size_t i = 0; i < masks.size(); ++i) {
        size_t row = i / perRow;
        auto [first, last] = solidColumns(masks[i]);
        // With the default style 0.7 * 48 rounds to 34, so the second row's baseline is at 48 + 34
        // = 82.
        int baselineY = int(row) * style.cellHeight + int(std::lround(style.baseline * float(style.cellHeight)));
        // Subtracting the first solid column puts that column exactly on the cursor, whatever
        // empty margin the mask has.
        paintMask(image, masks[i], cursor[row] - std::max(first, 0), baselineY, first, last, style);
        cursor[row] += (last >= first ? last - first + 1 : 1) + style.gap;
    }
    return image;
}
