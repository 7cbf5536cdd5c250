// The assists: a slower game runs the same world in fewer ticks (and a
// recording of it replays the same), the novice plane never stalls and
// levels itself, the left-handed layout mirrors the controls, and the result
// names the assists used while the stars stay what they were.
#include <cmath>
#include <memory>

#include "framework/core/QDeviceInfo.h"
#include "framework/graphics/QBitmap.h"
#include "framework/input/QJoystick.h"
#include "framework/menus/QMenuTouchables.h"
#include "framework/shell/QSettings.h"
#include "game/flight/AimAssist.h"
#include "game/flight/Assists.h"
#include "game/screens/AssistsMenuMsg.h"
#include "game/world/CampaignFixture.h"
#include "game/world/MissionFixtures.h"
#include "support/CommandRun.h"
#include "support/GameParts.h"
#include "support/TempDir.h"

namespace {

using Mode = SkyfrayEngine::Mode;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

// Drives fixture missions on the in-process game, with the assists taken from stored preferences.
// The helpers use gtest's fatal assertions, which leave only the helper: the calling test carries
// on after a failed start.
class AssistsTest : public MissionTest {
protected:
    // Flies fixture mission m with the assists stored as given, the plane
    // high over x = 2000 and flying right.
    void flyWith(const Assists::Choice& choice, int mission = 0) {
        // Emptied first because the tests call this in loops: a choice left from the last pass
        // would leak into the next. The aim assist is then stored as 0 outright, so no flight
        // depends on what a missing key means.
        preferences.ints.clear();
        preferences.setInt(AimAssist::KEY_AIM_ASSIST, 0);
        QSettings settings(*game->context());
        Assists::write(settings, choice);
        ASSERT_TRUE(fly(mission));
    }
    // Gives every run the same airborne start, whatever the mission's own start was, so that end
    // positions can be compared. Height is negative y.
    void flyHigh() {
        player().m_tyresDown = 0;
        player().setPos(PointF3(2000, -800, 0));
        player().speed = PointF3(4, 0, 0);
        player().setAngle(0);
    }
};

// Compares 210 shell ticks at a reduced pace with the matching smaller number of ticks at the
// normal pace, under the same constant steering.
TEST_F(AssistsTest, ASlowerGameRunsTheSameWorldInFewerTicks) {
    for (const int speed : {85, 70}) {
        SCOPED_TRACE(speed);
        // The same climb at the slower pace, in batches of one and of seven.
        std::vector<PointF3> slow;
        // 210 divides by both sizes, so each run gets exactly 210 shell ticks. The batch of seven
        // shows that fractions carry over: at 85 percent a batch is worth 5.95 ticks, and dropping
        // the fraction each time would give 30 * 5 = 150 world ticks instead of 178.
        for (const int batch : {1, 7}) {
            flyWith(Assists::Choice{.speed = speed});
            flyHigh();
            game->steering().angle1 = -0.3f;
            for (int shellTicks = 0; shellTicks < 210; shellTicks += batch) game->onTick(batch);
            slow.push_back(player().pos());
        }
        flyWith(Assists::Choice{});
        flyHigh();
        game->steering().angle1 = -0.3f;
        // Integer division drops the unfinished tick: 210 * 85 / 100 is 178, and 210 * 70 / 100 is
        // 147.
        for (int i = 0; i < 210 * speed / 100; ++i) game->onTick(1);
        const PointF3 normal = player().pos();
        for (const PointF3& p : slow) {
            // Bit for bit: the world ran exactly its share of the ticks, each as before.
            EXPECT_EQ(p.x, normal.x);
            EXPECT_EQ(p.y, normal.y);
        }
    }
}

// The novice plane flies the real campaign's plane.
class NoviceFlightTest : public testing::Test, public CampaignFixture {
protected:
    // The choice is set on the game already flying, not through the preferences. Position and
    // speed are multiplied by the world scale, so the thresholds in the tests have to be scaled as
    // well.
    void flyHigh(bool novice) {
        ASSERT_TRUE(fly(CampaignMission{0, 0}));
        screenContext(*game).assists().setChoice(Assists::Choice{.novice = novice});
        const float k = game->worldScale();
        player().m_tyresDown = 0;
        player().setPos(PointF3(homeX + 3000 * k, -500 * k, 0));
        player().speed = PointF3(6 * k, 0, 0);  // cruising
        player().setAngle(0);
    }
};

// Two separate flights for each setting. The ordinary plane is the control: it must drop its nose,
// or the novice result would prove nothing.
TEST_F(NoviceFlightTest, ASlowNovicePlaneKeepsItsNoseAndAHeldClimbKeepsItsSpeed) {
    for (const bool novice : {false, true}) {
        SCOPED_TRACE(novice);
        // Slowed right down in level flight: a stall drops the nose.
        flyHigh(novice);
        player().speed = PointF3(1.5f * game->worldScale(), 0, 0);
        // Checks the setup for both settings: at a quarter of the cruising speed even the novice
        // plane starts out with a stall reading, before any tick has run.
        ASSERT_GT(player().getStall(), 0.5f);
        // Starts at the level angle, so a nose that only rises leaves it at 0. Angles are in
        // radians, negative with the nose down.
        float lowest = 0;
        for (int i = 0; i < 60; ++i) {
            game->onTick(1);
            lowest = std::min(lowest, player().angle());
        }
        // The nose held all the way up from the slowest flight.
        flyHigh(novice);
        player().speed = PointF3(2 * game->worldScale(), 0, 0);
        game->steering().angle1 = -0.7f;
        const float startY = player().pos().y;
        float worst = 0;
        for (int i = 0; i < 300; ++i) {
            game->onTick(1);
            // The first 61 ticks are left out, as the plane starts at a third of its cruising
            // speed and needs time to pick up. From then on a single tick with any stall fails the
            // novice plane.
            if (i > 60) worst = std::max(worst, player().getStall());
        }
        if (novice) {
            EXPECT_GT(lowest, -0.02f) << "the nose stays up";
            EXPECT_EQ(worst, 0.0f);
            // Up is toward smaller y, so the climb has to end more than 100 scaled units below the
            // starting value.
            EXPECT_LT(player().pos().y, startY - 100 * game->worldScale()) << "the climb goes on";
        } else {
            EXPECT_LT(lowest, -0.2f) << "the nose drops";
        }
    }
}

TEST_F(NoviceFlightTest, TheNovicePlaneLevelsItselfWhenTheStickIsLetGo) {
    for (const bool novice : {false, true}) {
        SCOPED_TRACE(novice);
        game->setControl(SkyfrayEngine::Control::Joystick);
        flyHigh(novice);
        // A stick built on a blank bitmap takes the place of the game's own, so the test can set
        // its position directly.
        game->controls().m_joystick =
            std::make_unique<QJoystick>(100, 600, std::make_shared<QBitmap>(100, 100), nullptr, QJoystick::Type::Start);
        game->controls().m_joystick->setPosition(0, -15, 0);  // a little up
        for (int i = 0; i < 60; ++i) game->onTick(1);
        // Without a real climb first, the levelling check below would pass on a plane that had
        // never left level flight.
        ASSERT_GT(player().angle(), 0.1f) << "climbing";
        game->controls().m_joystick->onTouch(0, QTouchType::Up, 0, 0);  // let go
        for (int i = 0; i < 180; ++i) game->onTick(1);
        if (novice) {
            EXPECT_LT(std::fabs(player().angle()), 0.02f);
        } else {
            EXPECT_GT(player().angle(), 0.1f) << "the stick's last angle holds";
        }
    }
}

// Leaves out flyHigh on purpose: the plane starts where the mission puts it, with the nose-up
// steering set before the first tick.
TEST_F(NoviceFlightTest, TheNovicePlaneTakesOffWithTheNoseHeldUpFromTheStart) {
    ASSERT_TRUE(fly(CampaignMission{0, 0}));
    screenContext(*game).assists().setChoice(Assists::Choice{.novice = true});
    game->steering().angle1 = -0.5f;
    const float runway = player().pos().y;
    int tick = 0;
    // Stops at 100 scaled units above the start or after 900 ticks, whichever comes first. A plane
    // that gets there only on the last tick counts as failed, since tick is then 900.
    while (tick < 900 && player().pos().y > runway - 100 * game->worldScale()) {
        game->onTick(1);
        ++tick;
    }
    EXPECT_LT(tick, 900) << "airborne and climbing";
    // Height alone is not enough: the mission must still be in play when it is reached.
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Play);
}

TEST_F(AssistsTest, TheLeftHandedLayoutMirrorsTheSteeringAndFireControls) {
    for (const auto control : {SkyfrayEngine::Control::Rotate, SkyfrayEngine::Control::Joystick}) {
        SCOPED_TRACE(static_cast<int>(control));
        game->setControl(control);
        preferences.setInt(Assists::KEY_LEFT_HANDED, 0);
        game->controls().loadButtons();
        // A copy, not a reference: the next loadButtons lays out the same member again, and the
        // old places are needed for the comparison.
        const auto right = game->controls().m_buttons;
        const float rightStick = game->controls().m_joystick ? game->controls().m_joystick->initX : 0;
        preferences.setInt(Assists::KEY_LEFT_HANDED, 1);
        game->controls().loadButtons();
        const QRectF safe = QDeviceInfo(*game->context()).safeArea(game->screenSize());
        // ButtonIdNone comes after the real ids, so it also serves as the end of the range. Not
        // every layout has every button, hence the check that both layouts have the same ones.
        for (int id = 0; id < TouchControls::ButtonIdNone; ++id) {
            const auto& before = right[static_cast<size_t>(id)];
            const auto& after = game->controls().m_buttons[static_cast<size_t>(id)];
            ASSERT_EQ(before.has_value(), after.has_value()) << id;
            if (!before) continue;
            // Mirrors within the safe area, not the screen, so the gap to the edge is kept. With a
            // safe area from 40 to 1240, a button at 1100 of width 100 ends 40 short of the right
            // edge; 80 + 1200 - 1100 - 100 puts it at 80, 40 in from the left edge.
            const float mirrored = 2 * safe.x + safe.w - before->rect.x - before->rect.w;
            // The menu button is the exception and keeps its place in both layouts.
            EXPECT_FLOAT_EQ(after->rect.x, id == TouchControls::ButtonIdMenu ? before->rect.x : mirrored) << id;
            EXPECT_FLOAT_EQ(after->rect.y, before->rect.y) << id;
        }
        const float W = static_cast<float>(game->screenSize().width);
        if (const auto& gun = game->controls().m_buttons[TouchControls::ButtonIdGun]) {
            EXPECT_LT(gun->rect.x, W / 2);
        }
        if (game->controls().m_joystick) {
            EXPECT_LT(rightStick, W / 2);
            EXPECT_GT(game->controls().m_joystick->initX, W / 2);
        }
    }
}

TEST_F(AssistsTest, TheResultNamesTheAssistsUsedAndTheStarsStayTheSame) {
    struct Case {
        Assists::Choice choice;
        bool aim;
        bool noviceMidFlight;
        const char* line;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{.speed = 85, .steadyCamera = true}, false, false, "Assists - 85 percent speed, steady camera"},
        {{.speed = 70, .leftHanded = true},
         true,
         true,
         "Assists - aim assist, 70 percent speed, novice mode, left-handed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        flyWith(c.choice, 1);
        // Has to follow flyWith, which stores the aim assist as 0. The setting is also handed to
        // the game already running.
        if (c.aim) preferences.setInt(AimAssist::KEY_AIM_ASSIST, 1);
        screenContext(*game).setAimAssistSetting(c.aim ? 1 : 0);
        holdBrake();
        run(5);
        if (c.noviceMidFlight) {
            // Switched on from the assists screen during the flight: kept, and used.
            game->menus().selectMenu(std::make_shared<AssistsMenuMsg>(*game, nullptr, AssistsMenuMsg::Change::Novice));
            run(1);
            // The third case's choice has no novice flag, so the novice mode in its expected line
            // can come only from this switch during the flight.
            EXPECT_EQ(preferences.ints[Assists::KEY_NOVICE], 1);
        }
        for (Obj* target : objsOf("target")) kill(target);
        runUntilEnd(600);
        EXPECT_EQ(game->mode(), Mode::Completed);
        // The same status is expected of every case, with no assists or with four: using them
        // costs nothing.
        EXPECT_EQ(status(1), 7);
        EXPECT_EQ(screenContext(*game).assists().usedLine(), c.line);
    }
}

// The pause menu's assists button, a card tapped there, and back again, on
// the real campaign's screens.
class AssistsScreenTest : public testing::Test, public CampaignFixture {};

TEST_F(AssistsScreenTest, TheAssistsScreenOpensFromThePauseMenuAndKeepsATappedSwitch) {
    ASSERT_TRUE(fly(CampaignMission{0, 0}));
    for (int i = 0; i < 5; ++i) game->onTick(1);
    // Lets a screen change finish before the next lookup or check.
    const auto settle = [&] {
        for (int i = 0; i < 120; ++i) game->onTick(1);
    };
    // Taps the item whose message is of that class, or whose text is that.
    const auto tap = [&](const std::string& wanted) {
        for (const QMenuTouchables::Entry& e : QMenuTouchables::collect(game->menus())) {
            const bool found = QMenuTouchables::textOf(*e.item) == wanted ||
                               (e.item->msg && QMenuTouchables::className(*e.item->msg) == wanted);
            if (!found) continue;
            const float x = static_cast<float>(e.rect.x + e.rect.w / 2),
                        y = static_cast<float>(e.rect.y + e.rect.h / 2);
            game->onTouch(0, QTouchType::Down, x, y);
            game->onTouch(0, QTouchType::Up, x, y);
            settle();
            // Stops at the first match, because the tap may have changed the menu and the
            // collected entries would then be out of date. A name that matches nothing returns
            // false and fails the caller's assertion.
            return true;
        }
        return false;
    };
    controlCommands(*game).openPauseMenu();
    settle();
    ASSERT_TRUE(tap("AssistsMenuMsg"));
    ASSERT_EQ(game->shownScreen(), "AssistsMenuMsg");
    const float rightGun = game->controls().m_buttons[TouchControls::ButtonIdGun]->rect.x;
    // The label includes the current state, so finding the item also shows that the switch was off
    // before the tap.
    ASSERT_TRUE(tap("Left-handed\noff"));
    EXPECT_EQ(preferences.ints[Assists::KEY_LEFT_HANDED], 1);
    EXPECT_LT(game->controls().m_buttons[TouchControls::ButtonIdGun]->rect.x, rightGun) << "laid out again at once";
    ASSERT_TRUE(tap("Game speed\n100 percent"));
    EXPECT_EQ(screenContext(*game).assists().choice().speed, 85);
    ASSERT_TRUE(game->onBack());
    settle();
    EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
    // Going back leads from the assists screen to the pause menu and does not resume the flight.
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Paused);
}

// A stored value is not rounded to the nearest choice: 99 and 101 give 100 just as 0 and -85 do.
// The steps below show the slowest pace wrapping round to the normal one.
TEST_F(AssistsTest, AStoredPaceThatIsNoneOfTheChoicesIsTheNormalOne) {
    for (const int stored : {0, 50, 99, 101, -85}) {
        preferences.setInt(Assists::KEY_GAME_SPEED, stored);
        EXPECT_EQ(Assists::read(QSettings(*game->context())).speed, 100) << stored;
    }
    EXPECT_EQ(Assists::nextSpeed(100), 85);
    EXPECT_EQ(Assists::nextSpeed(70), 100);
}

// The preference file travels with a recording: a flight at 70 percent
// replays frame for frame, and it is slower than the same flight at the
// normal pace.
TEST(AssistsReplayTest, AFlightAtASlowerPaceReplaysTheSame) {
    TempDir dir;
    dir.write("flight.txt", "200 key down Up\n260 key up Up\n");
    const std::string runner =
        std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --content " + SKYFRAY_CONTENT_DIR;
    // Each recording gets its own data folder, so the two runs differ only in the stored
    // preferences; seed, mission and key presses are the same. EXPECT is used because a fatal
    // assertion cannot stand in a lambda that returns a value.
    auto record = [&](const std::string& name, const std::string& prefs) {
        dir.write(name + "/preferences.txt", "skyfray-preferences 1\n" + prefs);
        std::string output;
        EXPECT_EQ(runCommand(runner + " --headless --frames 400 --seed 3 --mission 0-1-1 --state-every 100 --input " +
                                 dir.str() + "/flight.txt --record " + dir.str() + "/" + name + ".replay --state " +
                                 dir.str() + "/" + name + ".jsonl --data-dir " + dir.str() + "/" + name,
                             output),
                  0)
            << output;
        return dir.read(name + ".jsonl");
    };
    const std::string slow = record("slow", "i\tgame_speed\t70\n");
    const std::string normal = record("normal", "");
    EXPECT_TRUE(contains(dir.read("slow.replay"), "game_speed"));
    // Shows that the stored pace took effect; if it were ignored, the replay check would pass
    // without testing anything.
    EXPECT_NE(slow, normal);

    std::string output;
    // Names neither a data folder nor an input file, so the pace and the keys have to come from
    // the recording. The state interval must equal the recorded run's for the two outputs to line
    // up.
    ASSERT_EQ(runCommand(runner + " --state-every 100 --replay " + dir.str() + "/slow.replay --state " + dir.str() +
                             "/replayed.jsonl",
                         output),
              0)
        << output;
    // Two empty state files would compare as equal, so an empty one fails here first.
    ASSERT_FALSE(slow.empty());
    EXPECT_EQ(dir.read("replayed.jsonl"), slow);
}
