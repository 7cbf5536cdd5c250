#pragma once

#include <string>

#include "Image.h"

// How one font image is drawn: the face, the glyph cell, the colours.
struct GlyphStripStyle {
    std::string fontFile;   // a TrueType file
    int pixelSize = 32;     // em size in image pixels
    int cellHeight = 48;    // rows of one glyph row of the image
    float baseline = 0.7f;  // baseline as a fraction of the cell height, from its top
    int rows = 1;           // glyph rows of the image
    int outline = 3;        // dark rim around every glyph, in pixels
    unsigned fill = 0xffffff;
    unsigned rim = 0x1e2328;
    int gap = 4;  // transparent columns between neighbouring glyphs
};

// A font image in the game's glyph-strip layout: the characters of `chars`
// side by side in reading order over `rows` rows of equal height, each glyph
// a run of solid columns with fully transparent columns around it. A
// character that occurs twice gets a glyph each time, so the image holds
// exactly as many glyphs as the string has characters. Empty on failure.
Image renderGlyphStrip(const std::u32string& chars, const GlyphStripStyle& style);

// The character sets the game creates its fonts with.
std::u32string textCharacterSet();
std::u32string numbersCharacterSet();
