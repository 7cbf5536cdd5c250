#include "platform/sdl/DesktopSensors.h"

#include <gtest/gtest.h>

#include "framework/core/QContext.h"
#include "framework/input/QAccelerometer.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

using platform::DesktopSensors;

namespace {

// The angles the game's tilt filter settles on for a virtual reading.
std::pair<float, float> settledAngles(const platform::Acceleration& reading) {
    QAccelerometer acc(QContext::instance());
    for (int frame = 0; frame < 120; ++frame) acc.onReading(reading.x, reading.y, reading.z);
    return {acc.angleY(), acc.angleX()};
}

}  // namespace

TEST(DesktopSensorsTest, KeysAndSticksTiltTheVirtualDevice) {
    FakeHost host;
    platform::Platform services;
    services.host = &host;
    AttachedPlatform attached(services);
    struct Case {
        int noseKeys, depthKeys;
        float noseStick, depthStick;
        float angle1, angle2;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {1, 0, 0, 0, -DesktopSensors::KEY_TILT, 0},     // Up: nose up, which the game reads from a negative angle
        {-1, 0, 0, 0, DesktopSensors::KEY_TILT, 0},     // Down: nose down
        {0, 1, 0, 0, 0, DesktopSensors::KEY_TILT},      // Page Down: toward the viewer
        {0, 0, -1, 0, -DesktopSensors::STICK_TILT, 0},  // stick pushed up: nose up
        {0, 0, 0, 0.5f, 0, 0.5f * DesktopSensors::STICK_TILT},
        {1, 0, 1, 0, -DesktopSensors::KEY_TILT, 0},  // keys win over the stick
    };
    for (const Case& c : cases) {
        auto [angle1, angle2] =
            settledAngles(DesktopSensors::virtualTilt(c.noseKeys, c.depthKeys, c.noseStick, c.depthStick));
        EXPECT_NEAR(angle1, c.angle1, 1e-4) << c.noseKeys << " " << c.noseStick;
        EXPECT_NEAR(angle2, c.angle2, 1e-4) << c.depthKeys << " " << c.depthStick;
        // The game must know the tilt is made of controls, to read Up as nose up.
        EXPECT_TRUE(DesktopSensors::virtualTilt(c.noseKeys, c.depthKeys, c.noseStick, c.depthStick).fromControls);
    }
}
