/*
 * Checks the settings, the device information and the cached display size against fake platform
 * services. Each test attaches its own fakes to the shared QContext and then reads through the
 * classes under test, so a value found there must have come from the fake or from a default.
 */
#include "framework/shell/QSettings.h"

#include <gtest/gtest.h>

#include "framework/core/QContext.h"
#include "framework/core/QDeviceInfo.h"
#include "framework/geometry/QSizeF.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

namespace {

TEST(QSettingsTest, AbsentKeysGiveTheDefaultWithoutStoringIt) {
    FakePreferences store;
    platform::Platform services;
    services.preferences = &store;
    AttachedPlatform attached(services);
    QSettings settings(QContext::instance());

    EXPECT_EQ(settings.getInt("sounds", 1), 1);
    EXPECT_EQ(settings.getString("REVIEW_VERSION", ""), "");
    // Reading with a default must leave the store untouched; otherwise a default changed later
    // would have no effect on a key that had once been read.
    EXPECT_TRUE(store.ints.empty());
    EXPECT_TRUE(store.strings.empty());

    settings.setInt("status__0_104", 7);
    settings.setFloat("volume", 0.25f);
    settings.setString("REVIEW_VERSION", "1.1.11");
    // The default differs from the stored 7, so a lookup that misses the key cannot pass. After
    // the removal the same default comes back.
    EXPECT_EQ(settings.getInt("status__0_104", -1), 7);
    // An exact comparison is fine here because 0.25 has an exact binary form.
    EXPECT_EQ(settings.getFloat("volume", 1), 0.25f);
    EXPECT_EQ(settings.getString("REVIEW_VERSION", ""), "1.1.11");

    settings.remove("status__0_104");
    EXPECT_EQ(settings.getInt("status__0_104", -1), -1);
}

TEST(QDeviceInfoTest, ScaleGrowsWithThePhysicalWidth) {
    struct Case {
        int width;
        float dpi;
        float scale;
    };
    const Case cases[] = {
        {1920, 320, 1.25f},  // six inches
        {1920, 480, 1.0f},   // four inches
        {960, 320, 0.875f},  // three inches
    };
    for (const Case& c : cases) {
        // Each case attaches a host of its own, since changing the width of an attached one has no
        // effect once the size has been read.
        FakeHost host;
        host.width = c.width;
        host.dpi = c.dpi;
        platform::Platform services;
        services.host = &host;
        AttachedPlatform attached(services);
        QDeviceInfo info = QContext::instance().getDeviceInfo();
        EXPECT_FLOAT_EQ(info.scale(), c.scale) << c.width << " px at " << c.dpi << " dpi";
        EXPECT_FLOAT_EQ(info.dotsPerInch().width, c.dpi);
    }
}

TEST(QDeviceInfoTest, RoundedScreenWhenTheSafeAreaIsInset) {
    struct Case {
        platform::SafeArea safe;
        bool rounded;
    };
    // Given as x, y, width and height on a 1280 x 720 screen. An inset at the left or the top is
    // what counts: the second case leaves 80 pixels free at the right and 20 at the bottom and is
    // still not rounded.
    const Case cases[] = {
        {{0, 0, 1280, 720}, false},
        {{0, 0, 1200, 700}, false},  // only the far edges inset
        {{44, 0, 1192, 720}, true},
        {{0, 12, 1280, 708}, true},
    };
    for (const Case& c : cases) {
        FakeHost host;
        host.safe = c.safe;
        platform::Platform services;
        services.host = &host;
        AttachedPlatform attached(services);
        EXPECT_EQ(QContext::instance().getDeviceInfo().isRoundedScreen(), c.rounded) << c.safe.x << "," << c.safe.y;
    }
}

TEST(QContextTest, DisplaySizeIsReadOnceAndCached) {
    FakeHost host;
    platform::Platform services;
    services.host = &host;
    AttachedPlatform attached(services);
    EXPECT_EQ(QContext::instance().size(), QSize(1280, 720));
    // The first call has already stored the size, so the new width must not show up in the second.
    host.width = 800;
    EXPECT_EQ(QContext::instance().size(), QSize(1280, 720));
    EXPECT_EQ(QContext::instance().version(), "1.1.11");
}

}  // namespace
