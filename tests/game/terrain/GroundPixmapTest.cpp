#include "game/terrain/GroundPixmap.h"

#include <gtest/gtest.h>

#include "game/terrain/GroundFixtures.h"

namespace {

using Heights = GroundPixmap::GroundHeights;

GroundPixmap makeTile(std::optional<Heights> heights, int width, int height, float imageScale = 1) {
    static GroundSurface surface("s");
    GroundPixmap tile("t.png", &surface, heights);
    tile.setImageSize(width, height, imageScale);
    return tile;
}

TEST(GroundPixmapTest, DerivesItsRowsFromTheImageSize) {
    struct Case {
        const char* name;
        std::optional<Heights> heights;
        int width, height;
        float imageScale;
        int elevation, topHeight, topDrawHeight, bottomDrawY, bottomY;
    };
    const Case cases[] = {
        // Margins 32 and 38 at image scale 1 leave a stretched middle.
        {"falling", Heights{10, 20, 20, 10}, 160, 200, 1, -10, 20, 52, 152, 190},
        {"rising", Heights{20, 10, 20, 10}, 160, 200, 1, 10, 20, 52, 152, 190},
        {"half scale", Heights{10, 20, 20, 10}, 160, 200, 0.5f, -10, 20, 36, 171, 190},
        // A short image: the sections shrink to meet at the reference row.
        {"short", Heights{10, 20, 20, 10}, 160, 60, 1, -10, 20, 50, 20, 50},
        {"no profile", std::nullopt, 160, 100, 1, 0, 0, 32, 62, 100},
        {"fractions truncate", Heights{10.5f, 20.9f, 20.9f, 10.5f}, 160, 200, 1.5f, -10, 20, 68, 132, 189},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundPixmap tile = makeTile(c.heights, c.width, c.height, c.imageScale);
        EXPECT_EQ(tile.elevation(), c.elevation);
        EXPECT_EQ(tile.topHeight(), c.topHeight);
        EXPECT_EQ(tile.topDrawHeight(), c.topDrawHeight);
        EXPECT_EQ(tile.bottomDrawY(), c.bottomDrawY);
        EXPECT_EQ(tile.bottomY(), c.bottomY);
        EXPECT_EQ(tile.width(), c.width);
        EXPECT_EQ(tile.height(), c.height);
    }
}

TEST(GroundPixmapTest, SurfaceLineRunsFromTheLeftToTheRightColumn) {
    GroundPixmap tile = makeTile(Heights{10, 20, 20, 10}, 11, 100);
    EXPECT_FLOAT_EQ(tile.getTopY(0), 10);
    EXPECT_FLOAT_EQ(tile.getTopY(2.5f), 12.5f);
    EXPECT_FLOAT_EQ(tile.getTopY(10), 20);  // the right edge is the last column
    EXPECT_FLOAT_EQ(tile.heightX(10), 0);   // the reference row sits at the baseline

    GroundPixmap flat = makeTile(std::nullopt, 11, 100);
    EXPECT_FLOAT_EQ(flat.getTopY(7), 0);

    // One column has no slope to spread: the left row, not a division by zero.
    GroundPixmap narrow = makeTile(Heights{10, 20, 20, 10}, 1, 100);
    EXPECT_FLOAT_EQ(narrow.getTopY(0), 10);
    EXPECT_EQ(narrow.elevation(), 0);
}

TEST(GroundPixmapTest, WaterSeaBedLiesItsDepthBelowTheSurface) {
    GroundPixmap sea = makeTile(std::nullopt, 160, 100);
    sea.setBaseHeight(320);
    EXPECT_FLOAT_EQ(sea.heightX(0), 320);
    EXPECT_FLOAT_EQ(sea.heightX(159), 320);
}

TEST(GroundPixmapTest, BaseNameEndsAtTheFirstUnderscoreOrElseTheFirstDot) {
    static GroundSurface surface("s");
    const std::pair<const char*, const char*> cases[] = {
        {"grass_1.png", "grass"},    {"sea.png", "sea"}, {"a.b_c.png", "a.b"},
        {"sand_to_sea.png", "sand"}, {"rock", "rock"},   {"grass-sea.png", "grass-sea"},
    };
    for (const auto& [name, base] : cases) {
        EXPECT_EQ(GroundPixmap(name, &surface, std::nullopt).getBaseName(), base) << name;
    }
}

}  // namespace
