/*
 * Checks that the font strips and the images used by the views are there and usable. checkFonts
 * compares the number of glyphs countGlyphs sees in a strip with the size of the character set it
 * was drawn from, since one glyph too many or too few would shift the characters after it.
 * Findings are collected in the CheckContext passed in, and a failed check does not end the run.
 */
#include "FontCheck.h"

#include "GlyphStrip.h"
#include "PackageCheck.h"
#include "PackedImages.h"

int countGlyphs(const Image& image, int rows) {
    if (rows <= 0 || image.empty()) return 0;
    // Division drops the remainder: a height of 242 in 5 rows gives cells of 48, and the last 2
    // pixel rows are not looked at.
    int cell = image.height / rows;
    int glyphs = 0;
    for (int r = 0; r < rows; ++r) {
        bool inGlyph = false;
        for (int x = 0; x < image.width; ++x) {
            bool solid = false;
            for (int y = r * cell; y < (r + 1) * cell && !solid; ++y) solid = image.alpha(x, y) > 100;
            // Counts only the step from clear to solid, so columns solid, solid, clear, solid make
            // 2 glyphs. inGlyph starts afresh in each row, which keeps a glyph at the right edge
            // from merging with the first one below.
            if (solid && !inGlyph) ++glyphs;
            inGlyph = solid;
        }
    }
    return glyphs;
}

void checkFonts(CheckContext& c) {
    struct Font {
        const char* image;
        int rows;
        size_t glyphs;
    };
    const Font fonts[] = {
        {"menu/font/font_text.png", 5, textCharacterSet().size()},
        {"menu/font/font_title.png", 5, textCharacterSet().size()},
        {"menu/font/font_numbers.png", 1, numbersCharacterSet().size()},
    };
    for (const Font& font : fonts) {
        if (!c.checkImage(font.image, font.image, "font")) continue;
        int found = countGlyphs(readContentImage(c.dir, font.image), font.rows);
        if (size_t(found) != font.glyphs)
            c.problem(font.image, "font",
                      std::to_string(found) + " glyphs for a character set of " + std::to_string(font.glyphs));
    }
}

void checkViewImages(CheckContext& c) {
    const std::string names[] = {
        "menu/circle_enemy.png", "menu/circle_own.png", "menu/fuel_meter.png", "menu/fuel_meter_pointer.png",
        "menu/map_borders.png",  "menu/map_ground.jpg", "menu/map_base.png",   "menu/map_bg.png",
        "menu/star_on.png",      "menu/star_off.png",   "menu/star_mid.png",   "menu/joy.png",
        "menu/joy_knob.png",
    };
    for (const std::string& name : names) c.checkImage(name, name, "view image");
    for (int i = 1; i <= 6; ++i) c.checkImage("menu/map_dot_" + std::to_string(i) + ".png", "menu", "map dot");
    for (int i = 1; i <= 5; ++i) c.checkImage("menu/b" + std::to_string(i) + ".png", "menu", "button");
}
