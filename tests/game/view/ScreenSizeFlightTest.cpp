// Lengths and speeds are multiples of the world scale, so one flight flown
// with the same inputs plays the same on every screen: the same outcome and
// the same positions, in reference pixels, within a pixel or so (images are
// loaded at whole-pixel sizes, so a terrain tile of a non-integer scale is up
// to a pixel short).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/models/MachineModel.h"
#include "game/view/ViewFixtures.h"

namespace {

constexpr int BRAKE = TouchControls::ButtonIdSlow;

// What the pilot does on each tick of the first mission: a hop along the
// home base - roll and lift off, climb, push the nose down again and brake
// onto the runway. Only the time decides, so that the pixel the ground of a
// non-integer scale may lie lower cannot move a decision by a tick.
struct Pilot {
    float pitch = 0;  // the tilt sensor's nose angle: negative raises the nose
    bool brake = false;
};

Pilot pilotAt(int tick) {
    if (tick < 60) return {};
    if (tick < 125) return {-0.3f};
    if (tick < 160) return {0.15f};
    return {0, true};
}

struct Sample {
    float x, y, vx, vy, hp;
};

struct Flight {
    std::vector<Sample> samples;  // every 30 ticks, in reference pixels
    SkyfrayEngine::Mode mode;
    float fuelAfterStop = 0, fullFuel = 0;
    int base = -1;  // the base the flight ends on
};

Flight fly(int width, int height) {
    MissionView view(width, height);
    Flight flight;
    const float k = view->scale();
    for (int tick = 0; tick < 1000; ++tick) {
        const Pilot pilot = pilotAt(tick);
        view->steering().angle1 = pilot.pitch;
        view.hold(BRAKE, pilot.brake);
        view.frame();
        if (tick % 30 == 0) {
            const AirplaneObj& p = view.player();
            flight.samples.push_back(Sample{p.m_pos.x / k, p.m_pos.y / k, p.speed.x / k, p.speed.y / k, p.m_hitpoints});
        }
    }
    flight.mode = view->mode();
    flight.base = view->terrain().getBaseIndex(view.player().pos().x);
    flight.fuelAfterStop = static_cast<float>(view.player().fuel);
    flight.fullFuel = static_cast<float>(static_cast<const MachineModel*>(view.player().model())->fuel);
    return flight;
}

TEST(ScreenSizeFlightTest, OneFlightPlaysTheSameOnAPhoneATabletAndTheDesktop) {
    const Flight desktop = fly(1280, 720);
    ASSERT_EQ(desktop.mode, SkyfrayEngine::Mode::Play);
    EXPECT_EQ(desktop.base, 0) << "home";
    // The flight ends stopped on the runway, refuelling.
    const Sample& last = desktop.samples.back();
    EXPECT_NEAR(last.vx, 0, 0.05f);
    EXPECT_GT(desktop.fuelAfterStop, 0.9f * desktop.fullFuel);

    struct Screen {
        int width, height;
    };
    for (const Screen screen : {Screen{2400, 1080}, Screen{2048, 1536}}) {
        const Flight other = fly(screen.width, screen.height);
        const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        EXPECT_EQ(other.mode, desktop.mode) << size;
        ASSERT_EQ(other.samples.size(), desktop.samples.size());
        for (size_t i = 0; i < desktop.samples.size(); ++i) {
            const Sample &a = desktop.samples[i], &b = other.samples[i];
            const std::string at = size + " at tick " + std::to_string(i * 30);
            EXPECT_NEAR(b.x, a.x, 1.5f) << at;
            EXPECT_NEAR(b.y, a.y, 1.5f) << at;
            EXPECT_NEAR(b.vx, a.vx, 0.05f) << at;
            EXPECT_NEAR(b.vy, a.vy, 0.05f) << at;
            EXPECT_FLOAT_EQ(b.hp, a.hp) << at;
        }
        EXPECT_NEAR(other.fuelAfterStop / other.fullFuel, desktop.fuelAfterStop / desktop.fullFuel, 0.01f) << size;
    }
}

}  // namespace
