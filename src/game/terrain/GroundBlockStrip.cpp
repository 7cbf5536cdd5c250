/*
 * Lays tiles end to end while summing their width and lift, and answers tag and position lookups
 * from two caches. Each cache is filled on demand and extended only over blocks added since its
 * last use, so reset() has to drop both along with the blocks. Drawing puts the mirrored tiles
 * down first, then leaves the blocks to PixmapStrip.
 */
#include "game/terrain/GroundBlockStrip.h"

#include <algorithm>

#include "framework/graphics/QPainter.h"
#include "game/terrain/GroundPixmap.h"

void GroundBlockStrip::reset() {
    m_totalGroundWidth = 0;
    m_groundY = 0;
    dropBlockIndexes();
    groundBlocks.clear();
}

GroundBlock& GroundBlockStrip::appendBlock(GroundPixmap* pixmap) {
    int elevation = pixmap->elevation();
    // From a lift of 0, an elevation of 20 places the tile at 0 and leaves the lift at 20; a
    // following -20 lowers it to 0 first and is placed there.
    if (elevation < 0) m_groundY += float(elevation);
    groundBlocks.push_back(std::make_unique<GroundBlock>(pixmap, m_totalGroundWidth, m_groundY));
    if (elevation > 0) m_groundY += float(elevation);
    m_totalGroundWidth += pixmap->width();
    return *groundBlocks.back();
}

int GroundBlockStrip::getTagX(std::string_view tag) const {
    if (tag.empty() || groundBlocks.empty()) return -1;
    // The left edge is counted back from the total width rather than read
    // from the block, so it is where the strip draws the block.
    const GroundBlock& last = *groundBlocks.back();
    // Checked before the index because the right-most carrier wins.
    if (last.containsTag(tag)) return m_totalGroundWidth - last.width();
    indexTags();
    auto found = m_tagLefts.find(std::string(tag));
    return found == m_tagLefts.end() ? -1 : found->second;
}

void GroundBlockStrip::indexTags() const {
    for (; m_taggedBlocks + 1 < groundBlocks.size(); ++m_taggedBlocks) {
        const GroundBlock& block = *groundBlocks[m_taggedBlocks];
        // Overwriting from left to right leaves a repeated tag with its right-most edge.
        for (const std::string& tag : block.tags()) m_tagLefts[tag] = m_taggedWidth;
        m_taggedWidth += block.width();
    }
}

void GroundBlockStrip::dropBlockIndexes() const {
    m_blockIndexes.clear();
    m_indexedBlocks = 0;
    m_tagLefts.clear();
    m_taggedBlocks = 0;
    m_taggedWidth = 0;
}

void GroundBlockStrip::buildBlockIndexes() const {
    // Grown by doubling: a terrain built scene by scene, and indexed after
    // each, costs its width, not its width squared.
    if (m_blockIndexes.capacity() < size_t(m_totalGroundWidth))
        m_blockIndexes.reserve(std::max(size_t(m_totalGroundWidth), 2 * m_blockIndexes.capacity()));
    for (; m_indexedBlocks < groundBlocks.size(); ++m_indexedBlocks) {
        const int index = int(m_indexedBlocks);
        // One entry per pixel column: tiles 3 and 2 wide give 0, 0, 0, 1, 1.
        m_blockIndexes.insert(m_blockIndexes.end(), size_t(blockAt(index)->width()), index);
    }
}

void GroundBlockStrip::drawStrip(QPainter& painter, float x1, float y, float zoom, float height, float reflection,
                                 bool loop) {
    if (reflection > 0) {
        const float viewWidth = float(painter.size().width) / zoom;
        forEachVisible(viewWidth, x1, loop, [&](int index, float x) {
            Pixmap* block = pixmapAt(index);
            // A positive height aligns tiles by their bottoms: height 100 and a tile of 60 give y
            // + 40.
            blockAt(index)->drawMirrored(painter, x, height > 0 ? y + height - float(block->height()) : y, reflection);
        });
    }
    // Reflection is passed as 0 because the mirrored tiles are already drawn.
    PixmapStrip::drawStrip(painter, x1, y, zoom, height, 0, loop);
}
