#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Image.h"

// The PNG encodings the content build chooses between for each picture:
// full colour (every pixel kept), or a palette of at most 256 colours made by
// libimagequant, without dithering, so that one colour of the picture stays
// one colour (a row of one colour stays one, an atlas border stays its
// edge). The palette is taken only when it is smaller and looks the same:
// its quality (libimagequant's 0-100, from the mean squared error) reaches
// PALETTE_QUALITY. The same pixels always give the same bytes.
constexpr int PALETTE_QUALITY = 90;

std::vector<uint8_t> fullColourPng(const Image& image);
// Empty when the palette cannot reach the quality.
std::vector<uint8_t> palettePng(const Image& image, int minimumQuality = PALETTE_QUALITY);

// The skies stay in full colour: a palette bands the glow around the sun
// (seen, though the mean error stays small), and the game reads a sky's
// rows as the gradient they are.
bool keepsFullColour(const std::string& name);

// Re-encodes every PNG below the folder (but the skies) in the smaller of
// the two, in name order. False (and a line on stderr) when one cannot be
// read or written.
bool shrinkPngs(const std::filesystem::path& folder);
