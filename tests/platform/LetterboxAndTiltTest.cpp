/*
 * Checks two pieces of plain geometry: fitting a 1280 by 720 picture into a window, and turning
 * two tilt angles into an acceleration. Each is also run backwards, so the forward and inverse
 * formulas must agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/common/Letterbox.h"
#include "platform/common/Tilt.h"

namespace {

TEST(LetterboxTest, FitsWithoutDistortionAndMapsBack) {
    struct Case {
        float windowWidth, windowHeight;
        platform::Letterbox expected;
    };
    // The smaller scale wins and the spare room is halved: 1280 by 1024 keeps scale 1 and leaves
    // (1024 - 720) / 2 = 152 above.
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // same size
        {2560, 1440, {0, 0, 2560, 1440}},   // doubled
        {1280, 1024, {0, 152, 1280, 720}},  // bars above and below
        {1920, 720, {320, 0, 1280, 720}},   // bars left and right
    };
    for (const Case& c : cases) {
        auto box = platform::Letterbox::fit(1280, 720, c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(box.x, c.expected.x);
        EXPECT_FLOAT_EQ(box.y, c.expected.y);
        EXPECT_FLOAT_EQ(box.width, c.expected.width);
        EXPECT_FLOAT_EQ(box.height, c.expected.height);
        float x = 0, y = 0;
        box.toPicture(box.x + box.width, box.y + box.height, 1280, 720, x, y);
        EXPECT_FLOAT_EQ(x, 1280);
        EXPECT_FLOAT_EQ(y, 720);
        // A quarter across the box must be 1280 / 4 = 320 in the picture, whatever the scale or
        // bars.
        box.toPicture(box.x + box.width / 4, box.y, 1280, 720, x, y);
        EXPECT_FLOAT_EQ(x, 320);
        EXPECT_FLOAT_EQ(y, 0);
    }
}

TEST(TiltTest, TheSensorFilterReadsTheAnglesBack) {
    const float angles[][2] = {{0, 0}, {0.3f, 0}, {0, -0.4f}, {-0.7f, 0.5f}, {1.2f, -1.0f}};
    for (const auto& pair : angles) {
        platform::Acceleration a = platform::accelerationForTilt(pair[0], pair[1]);
        // The sensor remaps the device axes before taking the two angles.
        float x = a.y, y = -a.x, z = a.z;
        float tip = std::atan2(-x, -z);
        // Needs tip first: the bracket undoes that rotation.
        float steer = std::atan2(-y, -(x * std::sin(tip) + z * std::cos(tip)));
        EXPECT_NEAR(steer, pair[0], 1e-5f);
        EXPECT_NEAR(tip, pair[1], 1e-5f);
        // atan2 ignores length, so only this check pins the vector to 1.
        EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z), 1.0f, 1e-5f);
    }
}

}  // namespace
