#include "game/sim/Camera.h"

#include <gtest/gtest.h>

// The camera eases a twentieth of the way each tick, leads a moving player
// and wraps with the terrain instead of sweeping across it.

TEST(CameraTest, EasesTowardThePlayerAndLeadsItsSpeed) {
    Camera still, moving;
    still.follow(PointF3{1000, -100, 0}, PointF3::ZERO, 1, 0, 0, 10000, 60, 320);
    EXPECT_FLOAT_EQ(still.m_x, (1000 - 320) * 0.05f);
    EXPECT_FLOAT_EQ(still.m_y, -5);
    moving.follow(PointF3{1000, -100, 0}, PointF3{10, 0, 0}, 1, 0, 0, 10000, 60, 320);
    EXPECT_FLOAT_EQ(moving.m_x - still.m_x, 10 * 0.8f * 60 * 0.05f);
    Camera turning;
    turning.follow(PointF3{1000, -100, 0}, PointF3{10, 0, 0}, 0, 0, 0, 10000, 60, 320);
    EXPECT_FLOAT_EQ(turning.m_x, still.m_x) << "no lead in the middle of a turn";
}

TEST(CameraTest, WrapsWithTheTerrainAndStaysBelowTheSky) {
    Camera c;
    c.m_x = 9900;
    const float d = c.follow(PointF3{100, 0, 0}, PointF3::ZERO, 1, 0, 0, 10000, 60, 0);
    EXPECT_FLOAT_EQ(c.m_x, -100 + (100 - -100) * 0.05f);
    EXPECT_FLOAT_EQ(c.m_nearBlocksX, d);
    EXPECT_FLOAT_EQ(c.m_farBlocksX, d * 0.25f);
    c.m_y = -80;
    c.keepBelowSky(50);
    EXPECT_EQ(c.m_y, -50);
}
