#pragma once

#include <string>

#include "Image.h"

// One tile kind as the ground catalogue gives it, in authored pixels.
struct TileShape {
    std::string name;      // image name, e.g. "grass_up1.png" or "sea-sand.png"
    bool water = false;    // type="water"
    bool profile = false;  // has heights
    float left = 0, right = 0, top = 0, bottom = 10;
};

constexpr int TILE_WIDTH = 320;
// Rows below the reference row: room for the stretched middle section
// (the catalogue's margins are 32 and 38 rows) and the part below the water line.
constexpr int TILE_DEPTH = 110;

// Paints the tile texture: its surface line follows the profile exactly, so
// tiles that the catalogue says join also join in their pixels. The look
// comes from the name: the family before "_", or for a transition tile
// "a-b" the family a on the left blending into b on the right.
Image paintGroundTile(const TileShape& shape);
// The families the painter knows ("sea", "sand", "grass", ...).
bool isKnownTileFamily(const std::string& family);

class QXmlObject;
// The shape of a catalogue `ground` element (its text, "type" and "heights").
TileShape tileShapeOf(const QXmlObject& ground);
// The tile's base name: its name up to the first "_", else up to the first ".".
std::string tileBaseName(const std::string& name);
