#include "game/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/terrain/GroundFixtures.h"

namespace {

// At scale 2: flat grass at lift 0, grass rising 10 rows, flat grass at
// lift 10, then sea at that lift. Tiles are 11 columns wide, so a column is
// a tenth of the slope.
class TerrainTest : public GroundTest {
protected:
    TerrainTest() {
        readCatalogue(THREE_TILES);
        sizeTiles(11, 100);
        for (const char* name : {"grass.png", "grass_up.png", "grass.png", "sea.png"}) {
            terrain.groundBlocks().appendBlock(&tile(name));
        }
    }

    Terrain terrain;
};

TEST_F(TerrainTest, HeightFollowsTheSurfaceAcrossTileJoins) {
    struct Case {
        float x, height;
    };
    const Case cases[] = {
        {0, 0},    {10.5f, 0},                             // flat grass at the baseline
        {11, 0},   {12, -1},   {15.5f, -4.5f}, {21, -10},  // rising 1 per column, fractions kept
        {22, -10}, {32, -10},                              // the next flat tile carries on at the higher line
        {33, 310}, {43, 310},                              // the sea bed, 160 x scale below the tile's surface
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(terrain.groundHeight(c.x), c.height) << "x " << c.x;
    EXPECT_FLOAT_EQ(terrain.worldWidth(), 44);
    EXPECT_FLOAT_EQ(Terrain::worldHeight(2), 1800);
}

TEST_F(TerrainTest, OutOfRangeMeansTheLeftEndNotTheNearestEnd) {
    const float left = terrain.groundHeight(0);
    const float outside[] = {
        -5, -0.5f, 44, 1e9f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (float x : outside) {
        EXPECT_FLOAT_EQ(terrain.groundHeight(x), left) << "x " << x;
        EXPECT_EQ(terrain.groundBlock(int(std::isfinite(x) ? x : -1)), terrain.groundBlocks().blockAt(0)) << x;
    }
    EXPECT_FLOAT_EQ(terrain.groundHeight(43.9f), 310);
    EXPECT_FLOAT_EQ(terrain.baseHeight(44), 0);  // the grass at 0, not the sea at the right end
    EXPECT_FLOAT_EQ(terrain.baseHeight(-1), 0);
    EXPECT_FLOAT_EQ(terrain.baseHeight(43), 320);
    EXPECT_EQ(terrain.groundBlock(43), terrain.groundBlocks().blockAt(3));
    EXPECT_EQ(&terrain.groundBlock(12)->pixmap()->surface(), catalogue.surface("grass"));
}

TEST_F(TerrainTest, AngleFallsToTheRightAndWaterIsLevel) {
    struct Case {
        float x, width, angle;
    };
    const Case cases[] = {
        {16, 2, std::atan2(-4.0f, 4.0f)},   // on the slope: 1 row per column, rising
        {5, 2, 0},                          // flat grass
        {38, 3, 0},                         // sea bed below the water line reads as 0
        {30, 5, std::atan2(10.0f, 10.0f)},  // from the higher grass down to the water line
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(terrain.groundAngle(c.x, c.width), c.angle) << "x " << c.x;

    // Ground that never rises above the water line is level everywhere.
    Terrain sea;
    sea.groundBlocks().appendBlock(&tile("sea.png"));
    for (float x : {0.0f, 5.0f, 10.0f}) EXPECT_FLOAT_EQ(sea.groundAngle(x, 4), 0);
}

TEST_F(TerrainTest, WaterWithoutProfileIsItsDepthEverywhere) {
    Terrain sea;
    sea.groundBlocks().appendBlock(&tile("sea.png"));
    sea.groundBlocks().appendBlock(&tile("sea.png"));
    for (float x : {0.0f, 7.5f, 10.0f, 11.0f, 21.9f}) {
        EXPECT_FLOAT_EQ(sea.groundHeight(x), 320) << x;
        EXPECT_FLOAT_EQ(sea.baseHeight(int(x)), 320) << x;
    }
}

TEST_F(TerrainTest, BaseIndexIncludesBothEndsAndTakesTheFirstMatch) {
    terrain.bases() = {{100, 50}, {120, 100}, {400, 0}};
    struct Case {
        float x;
        int index;
    };
    const Case cases[] = {{99.9f, -1}, {100, 0}, {150, 0}, {150.1f, 1}, {220, 1}, {220.5f, -1}, {400, 2}, {-1, -1}};
    for (const Case& c : cases) EXPECT_EQ(terrain.getBaseIndex(c.x), c.index) << "x " << c.x;
    terrain.bases().clear();
    EXPECT_EQ(terrain.getBaseIndex(100), -1);
}

TEST_F(TerrainTest, ResetEmptiesTheRowAndQueriesStaySafe) {
    terrain.setGroundPixmap(&tile("sea.png"));
    terrain.bases().push_back({0, 10});
    terrain.reset();

    EXPECT_EQ(terrain.groundPixmap(), nullptr);
    EXPECT_EQ(terrain.bases().size(), 1u);  // the mission load empties them
    EXPECT_FLOAT_EQ(terrain.worldWidth(), 0);
    EXPECT_EQ(terrain.groundBlock(5), nullptr);
    EXPECT_FLOAT_EQ(terrain.groundHeight(5), 0);
    EXPECT_FLOAT_EQ(terrain.baseHeight(5), 0);
    EXPECT_FLOAT_EQ(terrain.groundAngle(5, 2), 0);
}

}  // namespace
