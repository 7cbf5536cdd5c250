#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/terrain/GroundBlock.h"
#include "game/terrain/PixmapStrip.h"

class GroundPixmap;

// The terrain row: tiles laid edge to edge from x = 0 to the right, each
// lifted or lowered so that its surface line joins the one before it.
//
// Blocks are held by pointer so that a block, and the hit list objects keep
// a pointer to, stays where it is while more blocks are appended.
class GroundBlockStrip : public PixmapStrip {
public:
    void reset() override;
    // A rising tile is placed at the current lift and raises the lift after
    // it; a falling tile lowers the lift first and is placed at the new value.
    GroundBlock& appendBlock(GroundPixmap* pixmap);

    // World x of the left edge of the right-most block carrying tag; -1 when
    // no block has it or tag is empty.
    int getTagX(std::string_view tag) const;

    int blockCount() const { return int(groundBlocks.size()); }
    GroundBlock* blockAt(int index) const { return groundBlocks[size_t(index)].get(); }
    // The index of the block covering x: 0 left of the terrain, the last
    // index right of it (-1 only when there are no blocks).
    int blockIndexAtPos(int x) const {
        if (x < 0) return 0;
        if (x >= m_totalGroundWidth) return blockCount() - 1;
        return getBlockIndexesPerX()[size_t(x)];
    }
    // Null only when there are no blocks.
    GroundBlock* blockAtPos(int x) const { return groundBlocks.empty() ? nullptr : blockAt(blockIndexAtPos(x)); }
    // For each integer x in [0, width), the index of the block covering x.
    // Built on first use after the blocks change.
    const std::vector<int32_t>& getBlockIndexesPerX() const {
        if (m_indexedBlocks != groundBlocks.size()) buildBlockIndexes();
        return m_blockIndexes;
    }

    int pixmapCount() const override { return blockCount(); }
    Pixmap* pixmapAt(int index) const override { return blockAt(index); }
    // Every visible block's reflection first, then the blocks: the
    // reflections, all from one atlas, go to the GPU as one draw.
    void drawStrip(QPainter& painter, float x1, float y, float zoom, float height, float reflection,
                   bool loop) override;
    float width() const override { return float(m_totalGroundWidth); }
    int totalGroundWidth() const { return m_totalGroundWidth; }
    // The lift the next block will get.
    float groundY() const { return m_groundY; }

    std::vector<std::unique_ptr<GroundBlock>> groundBlocks;

private:
    // Blocks are only ever appended (or all dropped), so both caches grow
    // with the blocks appended since they were last used: loading a long
    // terrain scene by scene costs its length, not its length squared.
    void dropBlockIndexes() const;
    void buildBlockIndexes() const;
    void indexTags() const;

    int m_totalGroundWidth = 0;
    float m_groundY = 0;
    // The cache keeps its storage when dropped, so rebuilding it for a new
    // terrain of the same width allocates nothing.
    mutable std::vector<int32_t> m_blockIndexes;
    mutable size_t m_indexedBlocks = 0;
    // Tag -> left edge of the last block carrying it, over the blocks before
    // the last one (the last may still gain tags).
    mutable std::unordered_map<std::string, int> m_tagLefts;
    mutable size_t m_taggedBlocks = 0;
    mutable int m_taggedWidth = 0;
};
