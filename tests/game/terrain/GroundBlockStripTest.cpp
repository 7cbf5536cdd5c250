/*
 * Checks how a strip lays ground blocks side by side, finds them by position or tag, and repeats
 * them across a view. Appending builds the state: a block starts where the previous one ended, and
 * its tile's slope changes the running lift that groundY reports. Lookups by x go through an index
 * with one entry for each column of the strip's width. The tiles are given their sizes directly,
 * so the layout is tested without loading images.
 */
#include "game/terrain/GroundBlockStrip.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/terrain/GroundFixtures.h"

namespace {

class GroundBlockStripTest : public GroundTest {
protected:
    GroundBlockStripTest() {
        readCatalogue(THREE_TILES);
        sizeTiles(160, 200);
        falling.setImageSize(160, 200, 1);
    }
    GroundBlock& append(const std::string& name) { return strip.appendBlock(&tile(name)); }
    // A strip of blocks of these widths, each its own flat tile kind.
    void appendWidths(const std::vector<int>& widths) {
        for (int width : widths) {
            sized.push_back(std::make_unique<GroundPixmap>("w.png", &rock, std::nullopt));
            sized.back()->setImageSize(width, 10, 1);
            strip.appendBlock(sized.back().get());
        }
    }

    GroundBlockStrip strip;
    // The rising grass flipped: falls 10 rows to the right.
    GroundSurface rock{"rock"};
    GroundPixmap falling{"rock_down.png", &rock, GroundPixmap::GroundHeights{10, 20, 20, 10}};
    std::vector<std::unique_ptr<GroundPixmap>> sized;
};

TEST_F(GroundBlockStripTest, FallingTilesLowerTheLiftBeforeRisingOnesAfter) {
    struct Case {
        const char* name;
        GroundPixmap* pixmap;
        float blockY, liftAfter;  // appended at lift 20
    };
    const Case cases[] = {
        {"falling", &falling, 10, 10},
        {"rising", &tile("grass_up.png"), 20, 30},
        {"flat", &tile("grass.png"), 20, 20},
        {"no profile", &tile("sea.png"), 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strip.reset();
        append("grass_up.png");
        append("grass_up.png");
        ASSERT_FLOAT_EQ(strip.groundY(), 20);

        // The falling tile goes from row 10 to row 20, an elevation of -10: the lift drops from 20
        // to 10 first and the block sits at 10. The rising tile sits at 20 and only then raises
        // the lift to 30. Either way its left edge meets the old lift of 20.
        GroundBlock& block = strip.appendBlock(c.pixmap);
        EXPECT_FLOAT_EQ(block.y(), c.blockY);
        EXPECT_FLOAT_EQ(strip.groundY(), c.liftAfter);
        EXPECT_EQ(block.x(), 320);
        EXPECT_EQ(strip.totalGroundWidth(), 480);
        EXPECT_FLOAT_EQ(strip.width(), 480);
    }
}

TEST_F(GroundBlockStripTest, IndexPerXCoversEachBlockOverItsWidth) {
    appendWidths({3, 0, 2, 1});
    // Block 0 owns columns 0 to 2, block 1 has no width and owns none, block 2 owns 3 and 4, and
    // block 3 owns 5.
    EXPECT_EQ(strip.getBlockIndexesPerX(), (std::vector<int32_t>{0, 0, 0, 2, 2, 3}));

    struct Case {
        int x, index;
    };
    // Positions outside the strip clamp to the first or last block: -1 gives 0, and 6, one past
    // the last column, gives 3.
    const Case cases[] = {{-1, 0}, {-100000, 0}, {0, 0}, {2, 0}, {3, 2}, {5, 3}, {6, 3}, {106, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(strip.blockIndexAtPos(c.x), c.index) << "x " << c.x;
        EXPECT_EQ(strip.blockAtPos(c.x), strip.blockAt(c.index)) << "x " << c.x;
    }

    // Appending drops the index; the next lookup sees the new block.
    appendWidths({4});
    EXPECT_EQ(strip.blockIndexAtPos(6), 4);
    EXPECT_EQ(strip.getBlockIndexesPerX().size(), 10u);

    strip.reset();
    EXPECT_EQ(strip.blockCount(), 0);
    EXPECT_EQ(strip.blockAtPos(0), nullptr);
    EXPECT_TRUE(strip.getBlockIndexesPerX().empty());
    EXPECT_FLOAT_EQ(strip.groundY(), 0);
}

TEST_F(GroundBlockStripTest, TagXIsTheLeftEdgeOfTheRightMostTaggedBlock) {
    appendWidths({10, 20, 30, 40, 50, 60, 70});
    strip.blockAt(2)->addTag("base");
    strip.blockAt(5)->addTag("base");
    strip.blockAt(5)->addTag("bridge");
    strip.blockAt(0)->addTag("start");

    EXPECT_EQ(strip.getTagX("base"), 150);  // 10 + 20 + 30 + 40 + 50
    EXPECT_EQ(strip.getTagX("bridge"), 150);
    EXPECT_EQ(strip.getTagX("start"), 0);
    // Tags match as a whole, so "base_end" does not find "base". Absence is -1 because 0 is a real
    // position, as for "start".
    EXPECT_EQ(strip.getTagX("base_end"), -1);
    EXPECT_EQ(strip.getTagX(""), -1);
    EXPECT_TRUE(strip.blockAt(5)->containsTag("bridge"));
    EXPECT_FALSE(strip.blockAt(2)->containsTag("bridge"));
}

TEST_F(GroundBlockStripTest, ActsAsAStripOfItsBlocks) {
    append("grass.png");
    append("sea.png");
    const PixmapStrip& asStrip = strip;
    EXPECT_EQ(asStrip.pixmapCount(), 2);
    EXPECT_EQ(asStrip.pixmapAt(1), strip.blockAt(1));
    EXPECT_EQ(asStrip.pixmapWidth(1), 160);
    EXPECT_EQ(strip.blockAt(1)->height(), 200);
    // Blocks stay where they are while more are appended: objects keep
    // pointers to their hit lists.
    std::vector<HitObj*>* hitList = &strip.blockAt(0)->hitObjs;
    for (int i = 0; i < 100; ++i) append("grass.png");
    EXPECT_EQ(&strip.blockAt(0)->hitObjs, hitList);
}

TEST_F(GroundBlockStripTest, VisibleBlocksRepeatWhenLoopingAndShowTheFirstBeyondTheEnds) {
    using Visits = std::vector<std::pair<int, float>>;
    auto visits = [&](float viewWidth, float x1, bool loop) {
        Visits seen;
        strip.forEachVisible(viewWidth, x1, loop, [&](int index, float x) { seen.emplace_back(index, x); });
        return seen;
    };
    appendWidths({100});
    // The expected lists in this test all fit a view widened by half its width on each side: 200
    // gives -100 to 300, so the block from -170 to -70 is in and one ending at -170 is out.
    EXPECT_EQ(visits(200, 30, true), (Visits{{0, -170}, {0, -70}, {0, 30}, {0, 130}, {0, 230}}));

    strip.reset();
    appendWidths({100, 50});
    // The strip spans 30 to 180. Without looping, block 0 fills the space on both sides of it;
    // with looping, block 1 precedes block 0 and the order repeats.
    EXPECT_EQ(visits(200, 30, false), (Visits{{0, -170}, {0, -70}, {0, 30}, {1, 130}, {0, 180}, {0, 280}}));
    EXPECT_EQ(visits(200, 30, true), (Visits{{0, -120}, {1, -20}, {0, 30}, {1, 130}, {0, 180}, {1, 280}}));
    // Starting left of the view: no walk to the left, and the blocks that end
    // before the view are passed over.
    EXPECT_EQ(visits(100, -260, false), (Visits{{0, -110}, {0, -10}, {0, 90}}));
}

TEST_F(GroundBlockStripTest, StripsThatCannotAdvanceDrawNothingRatherThanHang) {
    int visited = 0;
    auto count = [&](int, float) { ++visited; };
    strip.forEachVisible(200, 0, true, count);  // no blocks
    appendWidths({0, 5});
    // Block 0 fills the space beyond the ends when not looping, so its zero width would keep x in
    // place although the strip is 5 wide.
    strip.forEachVisible(200, 0, false, count);  // first block without width
    strip.reset();
    appendWidths({0});
    strip.forEachVisible(200, 0, true, count);
    strip.reset();
    appendWidths({100});
    // Adding 100 to 1e30f gives the same float again, so a walk from there would never advance.
    const float bad[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 1e30f};
    for (float x1 : bad) strip.forEachVisible(200, x1, true, count);
    strip.forEachVisible(std::numeric_limits<float>::infinity(), 0, true, count);
    EXPECT_EQ(visited, 0);
}

}  // namespace
