#include "game/objects/SceneryLife.h"

#include <gtest/gtest.h>

namespace {

constexpr float LENGTH = 12000;

TEST(SceneryLifeTest, AFlockScattersOnceThePlaneComesNearAndIsBackOnARestart) {
    SceneryLife life;
    life.setScale(2);
    const PointF3 centre = life.flockCentre(2, LENGTH);
    struct Case {
        float dx, dy;
        bool scatters;
    };
    // Reach: 200 reference pixels either side, 140 above or below.
    const Case cases[] = {
        {0, 0, true}, {390, 0, true}, {-390, 270, true}, {410, 0, false}, {0, -290, false}, {3000, 0, false},
    };
    for (const Case& c : cases) {
        life.reset();
        life.watch(LENGTH, centre.added(c.dx, c.dy, 0), 1.0f);
        EXPECT_EQ(life.isScattered(2), c.scatters) << c.dx << " " << c.dy;
        // The flocks elsewhere on the mission stay where they wheel.
        EXPECT_FALSE(life.isScattered(0));
    }
    // Scattered, it stays so until the mission starts again.
    life.reset();
    life.watch(LENGTH, centre, 1.0f);
    life.watch(LENGTH, centre.added(5000, 0, 0), 2.0f);
    EXPECT_TRUE(life.isScattered(2));
    life.reset();
    EXPECT_FALSE(life.isScattered(2));
}

}  // namespace
