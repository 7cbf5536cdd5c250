#pragma once

#include <vector>

#include "framework/geometry/QPointF.h"
#include "game/terrain/GroundBlockStrip.h"

class GroundPixmap;

// The terrain of one mission: the ground row, the base areas on it, and the
// queries objects make about the ground through the world.
//
// Every query accepts any x: an x left of the terrain, right of it (or not a
// number) is read as 0, the left end, not the nearest end.
class Terrain {
public:
    // The height of the world above the water line, times the scale.
    static constexpr float WORLD_HEIGHT = 900;

    // Empties the ground row and forgets the last tile kind a scene appended;
    // the base areas are left to the mission load.
    void reset();

    // The world y of the ground at x: the surface line on land, the sea bed
    // (below the water line, y > 0) on water. 0 without any block.
    float groundHeight(float x) const;
    // The water depth of the tile at x (0 on land).
    float baseHeight(int x) const;
    // Slope around x in radians, positive where the ground falls to the
    // right. Ground below the water line counts as the water line, so water
    // and sea bed are level.
    float groundAngle(float x, float width) const;
    // The block under x; null only without any block.
    GroundBlock* groundBlock(int x) const;
    GroundBlockStrip& groundBlocks() { return m_groundBlocks; }
    const GroundBlockStrip& groundBlocks() const { return m_groundBlocks; }
    float worldWidth() const { return m_groundBlocks.width(); }
    static float worldHeight(float scale) { return WORLD_HEIGHT * scale; }

    // The first base area holding x (both ends included), or -1. Base 0 is
    // the home base.
    int getBaseIndex(float x) const;
    // Base areas: x = world x of the left edge, y = length.
    std::vector<QPointF>& bases() { return m_bases; }
    const std::vector<QPointF>& bases() const { return m_bases; }

    // The tile kind a scene "ground" element appended last, or null.
    GroundPixmap* groundPixmap() const { return m_groundPixmap; }
    void setGroundPixmap(GroundPixmap* pixmap) { m_groundPixmap = pixmap; }

private:
    float inRange(float x) const { return x >= 0 && x < worldWidth() ? x : 0; }
    int inRange(int x) const { return x >= 0 && float(x) < worldWidth() ? x : 0; }

    GroundPixmap* m_groundPixmap = nullptr;
    GroundBlockStrip m_groundBlocks;
    std::vector<QPointF> m_bases;
};
