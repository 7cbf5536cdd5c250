/*
 * Checks how a screen size and device scale become a landscape size, a scale and an interface
 * scale, and pins the build version string.
 */
#include "game/view/ScreenMetrics.h"

#include <gtest/gtest.h>

#include "game/world/Config.h"

namespace {

TEST(ScreenMetricsTest, LandscapeSizeScaleAndInterfaceScale) {
    struct Case {
        QSize screen;
        float deviceScale;
        QSize size;
        float scale;
        float uiScale;
    };
    // The scale is the larger of width / 640 and height / 360: 2400 / 640 = 3.75 beats 1080 / 360
    // = 3. The interface scale is 1 / deviceScale, held to at most 1.
    const Case cases[] = {
        {{640, 360}, 1.0f, {640, 360}, 1.0f, 1.0f},
        {{1080, 1920}, 1.25f, {1920, 1080}, 3.0f, 0.8f},     // reported portrait
        {{2400, 1080}, 0.8f, {2400, 1080}, 3.75f, 1.0f},     // wide phone, narrow in inches
        {{1024, 768}, 2.0f, {1024, 768}, 2.1333334f, 0.5f},  // tablet: height decides
    };
    for (const Case& c : cases) {
        ScreenMetrics metrics = ScreenMetrics::compute(c.screen, c.deviceScale);
        EXPECT_EQ(metrics.m_size, c.size);
        EXPECT_FLOAT_EQ(metrics.m_screenWidth, static_cast<float>(c.size.width));
        EXPECT_FLOAT_EQ(metrics.m_scale, c.scale);
        EXPECT_FLOAT_EQ(metrics.uiScale, c.uiScale);
    }
}

TEST(ConfigTest, TheBuildVersion) { EXPECT_STREQ(Config::VERSION, "1.1.11"); }

}  // namespace
