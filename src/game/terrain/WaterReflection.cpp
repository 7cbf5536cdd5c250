/*
 * Builds a tile's mirror image as thin rows, each shifted sideways and faded by its depth. build
 * cuts every section along a grid counted from mirrorY, takes a row's shift from ripple and the
 * opacity of its two edges from fade. It appends to the caller's vectors without clearing them, so
 * several tiles can be gathered into one batch.
 */
#include "game/terrain/WaterReflection.h"

#include <algorithm>
#include <cmath>

float WaterReflection::fade(float depth) const {
    const float t = std::clamp(1 - depth / (FADE_DEPTH * m_unit), 0.0f, 1.0f);
    // Squared, so most of the fading comes early: at half the fade depth a quarter is left.
    return t * t;
}

float WaterReflection::ripple(int row) const {
    // Two waves of unrelated lengths: the shifts never line up into a
    // pattern; they grow with depth as ripples further out tilt more.
    const float r = static_cast<float>(row);
    // m_unit cancels out here, since rows and fade depth both scale with it: row 5 gives 0.5, and
    // from row 10 on the share stays 1.
    const float depthShare = std::min(1.0f, r * ROW / FADE_DEPTH);
    // Both pairs of weights add up to 1, so from row 0 down the shift stays within RIPPLE * m_unit
    // either way.
    return RIPPLE * m_unit * (0.35f + 0.65f * depthShare) * (0.7f * std::sin(r * 1.7f) + 0.3f * std::sin(r * 4.1f + 1));
}

void WaterReflection::build(float x, float width, float imageWidth, float imageHeight, float mirrorY,
                            const Section* sections, size_t sectionCount, std::vector<platform::MeshVertex>& vertices,
                            std::vector<uint16_t>& indices) const {
    if (imageWidth <= 0 || imageHeight <= 0) return;
    const float row = ROW * m_unit, deepest = FADE_DEPTH * m_unit;
    auto vertex = [&](float vx, float vy, float sourceX, float sourceY, float alpha) {
        return platform::MeshVertex{vx, vy, 0,    sourceX / imageWidth, (imageHeight - sourceY) / imageHeight, 1,
                                    1,  1,  alpha};
    };
    for (size_t s = 0; s < sectionCount; ++s) {
        const Section& section = sections[s];
        // Written as a negation so that NaN bounds are skipped too; an empty section would divide
        // by zero below.
        if (!(section.bottom > section.top)) continue;
        const float rowsPerDestination = (section.sourceBottom - section.sourceTop) / (section.bottom - section.top);
        auto sourceAt = [&](float y) { return section.sourceTop + (y - section.top) * rowsPerDestination; };
        // Row k spans mirrorY - (k + 1) * row to mirrorY - k * row. With mirrorY 100, row 3 and a
        // section from 80 to 95, first is 1 and last is 7, so rows 1 to 6 are drawn, the first
        // clipped to 94 ... 95 and the last to 80 ... 82.
        const int first = std::max(0, static_cast<int>(std::floor((mirrorY - section.bottom) / row)));
        const int last = static_cast<int>(std::ceil(std::min(mirrorY - section.top, deepest) / row));
        for (int k = first; k < last; ++k) {
            const float bottom = std::min(section.bottom, mirrorY - static_cast<float>(k) * row);
            const float top = std::max(section.top, mirrorY - static_cast<float>(k + 1) * row);
            if (!(bottom > top) || vertices.size() + 4 > UINT16_MAX) continue;
            const float shift = ripple(k);
            // Taken at the clipped edges: where two rows meet, both have the same depth and so the
            // same opacity, and the fade shows no steps.
            const float alphaBottom = fade(mirrorY - bottom), alphaTop = fade(mirrorY - top);
            const auto base = static_cast<uint16_t>(vertices.size());
            // The right edge is the next tile's left edge to the last bit.
            const float left = x + shift, right = (x + width) + shift;
            vertices.push_back(vertex(left, top, 0, sourceAt(top), alphaTop));
            vertices.push_back(vertex(right, top, imageWidth, sourceAt(top), alphaTop));
            vertices.push_back(vertex(left, bottom, 0, sourceAt(bottom), alphaBottom));
            vertices.push_back(vertex(right, bottom, imageWidth, sourceAt(bottom), alphaBottom));
            for (uint16_t i : {0, 1, 2, 3, 2, 1}) indices.push_back(static_cast<uint16_t>(base + i));
        }
    }
}
