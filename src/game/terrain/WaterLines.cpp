/*
 * Draws the sea's light dashes as one batch of triangles with no image. draw walks the visible
 * blocks, passes over those without water depth, and asks dash for the rectangle and opacity of
 * each mark on a tile. dash takes all its variety from scatter, a hash of tile, index and salt, so
 * equal arguments give equal dashes. The member vectors are refilled on every call and carry
 * nothing from one frame to the next.
 */
#include "game/terrain/WaterLines.h"

#include <cmath>

#include "framework/graphics/QPainter.h"
#include "game/terrain/GroundBlock.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/terrain/GroundPixmap.h"

namespace {

// A number in [0, 1) that looks random for each (tile, index, salt).
float scatter(int tile, int index, int salt) {
    // Unsigned arithmetic, because these products overflow and must wrap; in signed integers that
    // would be undefined.
    uint32_t h = static_cast<uint32_t>(tile) * 73856093u ^ static_cast<uint32_t>(index) * 19349663u ^
                 static_cast<uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits over 65536: at most 65535 / 65536, so the result never reaches 1.
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

}  // namespace

WaterLines::Dash WaterLines::dash(int tile, int index, float tileWidth, float seconds, float worldPerReference) {
    Dash d;
    // The last of each tile is a glint: short, white, flashing briefly.
    d.glint = index % DASHES_PER_TILE == DASHES_PER_TILE - 1;
    // Each property has its own salt, 1 to 5; sharing one would tie, say, a dash's speed to its
    // depth.
    const float depthShare = scatter(tile, index, 1);
    // Nearer the viewer (deeper on the screen) a dash is longer.
    const float length = (d.glint ? 4 : 10 + 16 * depthShare) * worldPerReference;
    d.width = length;
    d.height = (d.glint ? 2 : 1.2f + depthShare) * worldPerReference;
    // Closer together near the horizon, as perspective crowds them.
    d.y = (3 + DEPTH * depthShare * depthShare) * worldPerReference;
    // Drifting with the swell, wrapping inside the tile.
    const float room = std::max(1.0f, tileWidth - length);
    const float drift = (3 + 5 * scatter(tile, index, 2)) * worldPerReference * seconds;
    // With a tile of 100 and a dash of 20, room is 80: a start of 40 and a drift of 50 make 90,
    // which wraps to 10. The floor of 1 on room keeps fmod from dividing by zero when the dash is
    // as long as the tile.
    d.x = std::fmod(scatter(tile, index, 3) * room + drift, room);
    const float beat = seconds * (0.6f + 0.8f * scatter(tile, index, 4)) + 6.28f * scatter(tile, index, 5);
    const float wave = 0.5f + 0.5f * std::sin(beat);
    // The high power leaves a glint dark except near its peak: a wave of 0.9 gives about 0.28, one
    // of 0.5 about 0.0002.
    d.alpha = d.glint ? std::pow(wave, 12.0f) : 0.7f * wave * wave;
    return d;
}

void WaterLines::draw(QPainter& painter, const GroundBlockStrip& strip, float x1, float baseline, float zoom,
                      float seconds, float worldPerReference) {
    m_vertices.clear();
    m_indices.clear();
    const float viewWidth = static_cast<float>(painter.size().width) / zoom;
    strip.forEachVisible(viewWidth, x1, false, [&](int index, float x) {
        const GroundBlock* block = strip.blockAt(index);
        if (!block || block->pixmap()->baseHeight() <= 0) return;
        const float surface = baseline - block->y();
        const float w = static_cast<float>(block->width());
        for (int i = 0; i < DASHES_PER_TILE; ++i) {
            const Dash d = dash(index, i, w, seconds, worldPerReference);
            // Dashes too faint to see cost no triangles. The size limit keeps every vertex number
            // within the 16-bit indices.
            if (d.alpha < 0.02f || m_vertices.size() + 4 > UINT16_MAX) continue;
            const float r = d.glint ? 1.0f : 0.85f, g = d.glint ? 1.0f : 0.95f, b = d.glint ? 1.0f : 0.97f;
            const float left = x + d.x, top = surface + d.y;
            const auto base = static_cast<uint16_t>(m_vertices.size());
            for (auto [vx, vy] : {std::pair{left, top},
                                  {left + d.width, top},
                                  {left, top + d.height},
                                  {left + d.width, top + d.height}})
                m_vertices.push_back(platform::MeshVertex{vx, vy, 0, 0, 0, r, g, b, d.alpha});
            // Two triangles that share the diagonal from top right (1) to bottom left (2).
            for (uint16_t k : {0, 1, 2, 3, 2, 1}) m_indices.push_back(static_cast<uint16_t>(base + k));
        }
    });
    if (!m_indices.empty()) painter.drawTriangles(m_vertices, m_indices, nullptr);
}
