#include "game/terrain/GroundBlockStrip.h"

#include "game/terrain/GroundPixmap.h"

void GroundBlockStrip::reset() {
    m_totalGroundWidth = 0;
    m_groundY = 0;
    dropBlockIndexes();
    groundBlocks.clear();
}

GroundBlock& GroundBlockStrip::appendBlock(GroundPixmap* pixmap) {
    dropBlockIndexes();
    int elevation = pixmap->elevation();
    if (elevation < 0) m_groundY += float(elevation);
    groundBlocks.push_back(std::make_unique<GroundBlock>(pixmap, m_totalGroundWidth, m_groundY));
    if (elevation > 0) m_groundY += float(elevation);
    m_totalGroundWidth += pixmap->width();
    return *groundBlocks.back();
}

int GroundBlockStrip::getTagX(std::string_view tag) const {
    if (tag.empty()) return -1;
    // The left edge is counted back from the total width rather than read
    // from the block, so it is where the strip draws the block.
    int left = m_totalGroundWidth;
    for (auto block = groundBlocks.rbegin(); block != groundBlocks.rend(); ++block) {
        left -= (*block)->width();
        if ((*block)->containsTag(tag)) return left;
    }
    return -1;
}

void GroundBlockStrip::buildBlockIndexes() const {
    m_blockIndexes.clear();
    m_blockIndexes.reserve(size_t(m_totalGroundWidth));
    for (int index = 0; index < blockCount(); ++index) {
        m_blockIndexes.insert(m_blockIndexes.end(), size_t(blockAt(index)->width()), index);
    }
    m_blockIndexesBuilt = true;
}
