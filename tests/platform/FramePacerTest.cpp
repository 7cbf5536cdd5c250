#include "platform/common/FramePacer.h"

#include <gtest/gtest.h>

using platform::FramePacer;

namespace {

// A clock of 6,000 ticks a second: a 60 fps frame is 100 ticks.
constexpr uint64_t FREQUENCY = 6000;

TEST(FramePacer, FastFramesWaitForTheNextDeadline) {
    FramePacer pacer(FREQUENCY, 60);
    uint64_t now = 1000;
    EXPECT_EQ(pacer.waitBeforeNextFrame(now), 0u);  // the grid starts here
    // Frames that take 30 ticks to draw wait out the other 70.
    for (int frame = 0; frame < 5; ++frame) {
        now += 30;
        const uint64_t wait = pacer.waitBeforeNextFrame(now);
        EXPECT_EQ(wait, 70u);
        now += wait;
    }
}

TEST(FramePacer, OversleepingDoesNotSlowTheRate) {
    FramePacer pacer(FREQUENCY, 60);
    uint64_t now = 0;
    pacer.waitBeforeNextFrame(now + 1);
    now = 1;
    // Every sleep runs 5 ticks long; over 60 frames the grid still ends one
    // second later.
    for (int frame = 0; frame < 60; ++frame) {
        now += 30;
        now += pacer.waitBeforeNextFrame(now) + 5;
    }
    EXPECT_NEAR(double(now), 1.0 + 6000 + 5, 40.0);
}

TEST(FramePacer, SlowFramesDoNotWaitAndAFarBehindGridRestarts) {
    FramePacer pacer(FREQUENCY, 60);
    uint64_t now = 500;
    pacer.waitBeforeNextFrame(now);
    now += 150;  // a frame longer than a period: catch up, no wait
    EXPECT_EQ(pacer.waitBeforeNextFrame(now), 0u);
    now += 1000;  // a stall: the grid starts again rather than racing
    EXPECT_EQ(pacer.waitBeforeNextFrame(now), 0u);
    now += 20;
    EXPECT_EQ(pacer.waitBeforeNextFrame(now), 80u);
}

TEST(FramePacer, NoRateNeverWaits) {
    FramePacer pacer(FREQUENCY, 0);
    EXPECT_EQ(pacer.waitBeforeNextFrame(10), 0u);
    EXPECT_EQ(pacer.waitBeforeNextFrame(11), 0u);
}

}  // namespace
