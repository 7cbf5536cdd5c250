/*
 * Answers ground queries by bringing x into the row's range, looking up the block there and asking
 * that block.
 */
#include "game/terrain/Terrain.h"

#include <algorithm>
#include <cmath>

#include "game/terrain/GroundPixmap.h"

void Terrain::reset() {
    m_groundBlocks.reset();
    m_groundPixmap = nullptr;
}

float Terrain::groundHeight(float x) const {
    x = inRange(x);
    const GroundBlock* block = m_groundBlocks.blockAtPos(int(x));
    if (!block) return 0;
    return block->height(x - float(block->x()));
}

float Terrain::baseHeight(int x) const {
    const GroundBlock* block = groundBlock(x);
    return block ? block->pixmap()->baseHeight() : 0;
}

// Heights are sampled width to either side, so the run is 2 * width: -100 on the left and -80 on
// the right with width 10 give atan2(20, 20), or 45 degrees.
float Terrain::groundAngle(float x, float width) const {
    float right = std::min(groundHeight(x + width), 0.0f);
    float left = std::min(groundHeight(x - width), 0.0f);
    return std::atan2(right - left, 2 * width);
}

GroundBlock* Terrain::groundBlock(int x) const { return m_groundBlocks.blockAtPos(inRange(x)); }

int Terrain::getBaseIndex(float x) const {
    for (size_t i = 0; i < m_bases.size(); ++i) {
        if (m_bases[i].x <= x && x <= m_bases[i].x + m_bases[i].y) return int(i);
    }
    return -1;
}
