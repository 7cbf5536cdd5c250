/*
 * Runs a mission view frame by frame and checks how the HUD's plane condition follows the player's
 * hitpoints and fuel. The tests write those values straight into the player, and the condition is
 * read only after a further frame has run. They cover the flash after a hit, the low fuel and low
 * health warnings with their repeats, the reset when a mission is loaded again, and the sound
 * reaching the audio device.
 */
#include "game/view/PlaneCondition.h"

#include <gtest/gtest.h>

#include "framework/audio/QAudioClip.h"
#include "game/models/MachineModel.h"
#include "game/view/ViewFixtures.h"
#include "support/FakeAudioDevice.h"
#include "support/GameParts.h"

namespace {

class PlaneConditionTest : public testing::Test {
protected:
    const PlaneCondition& condition() { return view->hud().condition(); }
    // The share is of the hitpoints at the start, not of the current ones, so 0.8 followed by 0.9
    // is a repair.
    void setHealth(float share) { view.player().m_hitpoints = whole * share; }

    MissionView view{844, 390};
    // Must stay declared below view: members are initialised in order, and this reads the player
    // before any damage.
    float whole = view.player().hitpoints();
};

TEST_F(PlaneConditionTest, AHitFlashesTheEdgeAndTheFlashFades) {
    view.frame();
    EXPECT_FLOAT_EQ(condition().health(), 1);
    EXPECT_FLOAT_EQ(condition().flash(), 0);
    setHealth(0.8f);
    view.frame();
    EXPECT_NEAR(condition().health(), 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(condition().flash(), 1) << "at once";
    // Half the fade time after a flash of 1 should leave about 0.5.
    view.frame(PlaneCondition::FLASH_TICKS / 2);
    EXPECT_NEAR(condition().flash(), 0.5f, 0.05f);
    view.frame(PlaneCondition::FLASH_TICKS);
    EXPECT_FLOAT_EQ(condition().flash(), 0);
    // Repairs raise the health and flash nothing.
    setHealth(0.9f);
    view.frame();
    EXPECT_FLOAT_EQ(condition().flash(), 0);
}

TEST_F(PlaneConditionTest, LowFuelAndLowHealthWarnAtOnceAndAgainWhileTheyLast) {
    struct Case {
        const char* what;
        float fuel, health;
    } cases[] = {
        {"low fuel", PlaneCondition::LOW_FUEL * 0.8f, 1},
        // Well below: a flying plane mends a little every tick.
        {"low health", 1, PlaneCondition::LOW_HEALTH * 0.3f},
    };
    for (const Case& c : cases) {
        MissionView fresh(844, 390);
        const float wholeHp = fresh.player().hitpoints();
        const float tank = static_cast<float>(dynamic_cast<const MachineModel*>(fresh.player().model())->fuel);
        fresh.frame();
        const PlaneCondition& watch = fresh->hud().condition();
        EXPECT_FALSE(watch.lowFuel() || watch.lowHealth()) << c.what;
        EXPECT_EQ(watch.warningsSounded(), 0) << c.what;
        fresh.player().fuel = tank * c.fuel;
        fresh.player().m_hitpoints = wholeHp * c.health;
        fresh.frame();
        // Each row lowers one value and leaves the other at 1, so this also checks that the other
        // warning stays off.
        EXPECT_EQ(watch.lowFuel(), c.fuel < 1) << c.what;
        EXPECT_EQ(watch.lowHealth(), c.health < 1) << c.what;
        EXPECT_EQ(watch.warningsSounded(), 1) << c.what;
        // The first warning came in the frame above. With a repeat of 100 ticks, 98 more frames
        // stay silent and the next two bring the second.
        fresh.frame(PlaneCondition::WARNING_REPEAT_TICKS - 2);
        EXPECT_EQ(watch.warningsSounded(), 1) << c.what << ": not before its time";
        fresh.frame(2);
        EXPECT_EQ(watch.warningsSounded(), 2) << c.what << ": again while it lasts";
        // Put right, it is quiet; running low again warns at once.
        fresh.player().fuel = tank;
        fresh.player().m_hitpoints = wholeHp;
        fresh.frame();
        EXPECT_FALSE(watch.lowFuel() || watch.lowHealth()) << c.what;
        fresh.player().fuel = tank * c.fuel;
        fresh.player().m_hitpoints = wholeHp * c.health;
        fresh.frame();
        EXPECT_EQ(watch.warningsSounded(), 3) << c.what;
    }
}

TEST_F(PlaneConditionTest, AFlightStartedAgainStartsWhole) {
    setHealth(0.2f);
    view.frame();
    // Without damage showing first, the checks after the reload would prove nothing.
    ASSERT_TRUE(condition().lowHealth());
    ASSERT_GT(condition().flash(), 0);
    ASSERT_TRUE(view->loadMission());
    view.frame();
    EXPECT_FALSE(condition().lowHealth());
    EXPECT_FLOAT_EQ(condition().health(), 1);
    EXPECT_FLOAT_EQ(condition().flash(), 0);
    EXPECT_EQ(condition().warningsSounded(), 0);
}

TEST_F(PlaneConditionTest, TheWarningSoundsThroughTheGamesAudio) {
    FakeAudioDevice device;
    platform::Platform services = QContext::instance().platform();
    services.audio = &device;
    QContext::instance().attach(services);
    view.frame();
    // Counted after a first frame, so that sounds from the start are not taken for the warning.
    const size_t before = device.oneShots.size();
    view.player().fuel = 0;
    view.frame();
    ASSERT_EQ(device.oneShots.size(), before + 1);
    const auto warning = screenContext(*view).audio().m_sounds.find("warning");
    ASSERT_NE(warning, screenContext(*view).audio().m_sounds.end()) << "the content has the sound";
    ASSERT_TRUE(warning->second.clip);
    EXPECT_EQ(device.oneShots.back().clip, warning->second.clip->handle());
    EXPECT_FLOAT_EQ(device.oneShots.back().left, device.oneShots.back().right) << "from the cockpit, in the middle";
    screenContext(*view).audio().m_sounds.clear();
    // The device is a local of this test, while the context is shared, so its pointer is taken out
    // before the device goes.
    services.audio = nullptr;
    QContext::instance().attach(services);
}

}  // namespace
