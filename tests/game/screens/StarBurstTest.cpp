// The star burst of the result screen.
#include "game/screens/StarBurst.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics/QParticles.h"

namespace {

// 20 particles come even without a star, and each star adds 30: 30 * 2 + 20 = 80.
TEST(StarBurst, CountsFromTheStarsEarned) {
    EXPECT_EQ(StarBurst::particleCount(0), 20);
    EXPECT_EQ(StarBurst::particleCount(2), 80);
}

TEST(StarBurst, EachStarFliesFromTheMiddleAndTurnsToItsOwnDirectionInDegrees) {
    // Four values a particle: angle 250/1000 of a turn, speed, life, delay.
    const int64_t values[] = {250, 400, 70, 5, 750, 0, 59, 0};
    size_t next = 0;
    // The scripted numbers replace chance and start over after eight, enough for two particles.
    auto particles = StarBurst::create(2, QSize(1281, 720), nullptr, [&] { return values[next++ % 8]; });
    ASSERT_EQ(particles->particles.size(), 2u);
    EXPECT_FLOAT_EQ(particles->gravity(), 0.072f);
    const QParticle& a = particles->particles[0];
    // Half of the odd width 1281, rounded down.
    EXPECT_FLOAT_EQ(a.pos.x, 640);
    EXPECT_FLOAT_EQ(a.pos.y, 360);
    EXPECT_NEAR(a.angle, 90, 1e-3);  // a quarter turn
    EXPECT_NEAR(a.speed.x, 0.005f * 1281 * 0.5f, 1e-3);
    EXPECT_NEAR(a.speed.y, 0, 1e-3);
    // The life value wraps at 60: 70 counts as 10, while 59 below stays 59, giving 357.
    EXPECT_EQ(a.totalTicks, (60 + 10) * 3);
    // Below zero the particle still waits: a delay of 5 becomes 5 * 3 ticks.
    EXPECT_EQ(a.ticks, -15);
    EXPECT_FLOAT_EQ(a.scale, 0.35f);
    const QParticle& b = particles->particles[1];
    EXPECT_NEAR(b.angle, 270, 1e-3);
    EXPECT_LT(b.speed.x, 0);
    EXPECT_EQ(b.totalTicks, (60 + 59) * 3);
    EXPECT_EQ(b.ticks, 0);
}

}  // namespace
