#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

class GroundBlockStrip;
class QPainter;

// Wave lines and glints on the open sea: a few short light dashes on every
// water tile that drift with the swell and fade in and out, each on its own
// beat, and a white glint now and then. They lie on the water and the
// reflection beneath it, so the sea never reads as a flat band.
//
// Where each dash is comes from its tile's index and the time alone: the
// same moment always looks the same, and nothing is stored between frames
// but the triangles' room.
class WaterLines {
public:
    // Lengths in reference pixels (a 360 px high screen).
    static constexpr int DASHES_PER_TILE = 8;
    static constexpr float DEPTH = 90;  // how far below the surface they reach

    // One dash of a tile at a time: its rectangle relative to the tile's
    // left edge and surface line, and its opacity.
    struct Dash {
        float x = 0, y = 0, width = 0, height = 0, alpha = 0;
        bool glint = false;
    };
    static Dash dash(int tile, int index, float tileWidth, float seconds, float worldPerReference);

    // Over the ground row as SceneView draws it: x1 the screen x of block 0,
    // baseline the row's baseline, under the painter's ground matrix.
    void draw(QPainter& painter, const GroundBlockStrip& strip, float x1, float baseline, float zoom, float seconds,
              float worldPerReference);

private:
    std::vector<platform::MeshVertex> m_vertices;
    std::vector<uint16_t> m_indices;
};
