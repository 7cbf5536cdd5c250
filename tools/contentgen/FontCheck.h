#pragma once

#include "Image.h"

// Glyphs as the game's font loader finds them: in each of `rows` rows of
// equal height, the runs of columns holding a solid pixel (alpha above 100).
int countGlyphs(const Image& image, int rows);
