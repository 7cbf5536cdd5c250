// The fixture missions flown tick by tick: landing, targets, stars, failures,
// refuelling, repair and rescue.
#include "game/flight/FlightHints.h"
#include "game/screens/GameMenuMsg.h"
#include "game/world/MissionFixtures.h"

#include <climits>
#include <optional>

#include "framework/graphics/QBitmap.h"
#include "framework/input/QAccelerometer.h"
#include "framework/input/QJoystick.h"
#include "platform/common/Tilt.h"
#include "platform/sdl/DesktopSensors.h"
#include "support/GameParts.h"

namespace {

using Mode = SkyfrayEngine::Mode;

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class MissionFlowTest : public MissionTest {
protected:
    // Puts the player at rest on the ground at x, as it stood at the start.
    void standAt(float x) {
        player().setPos(PointF3(x, game->groundHeight(x) - 6, 0));
        player().speed = PointF3(0, 0, 0);
    }
    // Puts the player high in the air at x, flying right.
    void flyAt(float x) {
        player().setPos(PointF3(x, -800, 0));
        player().speed = PointF3(4, 0, 0);
    }
    std::vector<std::string> notes() {
        std::vector<std::string> texts;
        for (const auto& note : game->notes().notes()) texts.push_back(note.m_message);
        return texts;
    }
    std::array<bool, 3> stars() { return game->objectives().missionStars; }
};

TEST_F(MissionFlowTest, WithoutTargetsTheMissionEndsWhenThePlayerStopsOnTheHomeBase) {
    ASSERT_TRUE(fly(0));
    EXPECT_EQ(status(0), 0);  // started
    game->onTick(1);
    EXPECT_TRUE(game->missionAccomplished());  // on the first batch
    EXPECT_EQ(game->mode(), Mode::Play);       // but the mission goes on until the player stops

    // Stopping anywhere but on base 0 does not end it.
    standAt(2000);
    holdBrake();
    run(30);
    EXPECT_EQ(game->mode(), Mode::Play);

    standAt(HOME_X);
    runUntilEnd(120);
    EXPECT_EQ(game->mode(), Mode::Completed);
    EXPECT_EQ(status(0), 7);
    EXPECT_EQ(game->shownScreen(), "GameMenuMsg");
    EXPECT_TRUE(has(analytics.events, "startMission level=1-1-1"));
    EXPECT_TRUE(has(analytics.events, "completedMission level=1-1-1 stars=3"));
    EXPECT_EQ(preferences.ints["last_mission"], 0);
}

// The brake from a rolling start, and held through a touchdown: the plane
// stops on the runway, refuels without overfilling, and ends the mission.
TEST_F(MissionFlowTest, TheBrakeStopsARollingPlaneOnTheRunway) {
    struct Case {
        const char* name;
        float height;  // of the wheels above the runway
        float vy;
    };
    for (const Case& c : {Case{"rolling", 0, 0}, Case{"touching down", 30, 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fly(0));
        run(1);
        standAt(20);
        player().setPos(player().pos().added(0, -c.height, 0));
        player().speed = PointF3(5, c.vy, 0);
        holdBrake();
        const float full = player().fuel;
        float highest = 0;  // the least y once down
        int ticks = 0;
        for (; ticks < 600 && game->mode() == Mode::Play; ++ticks) {
            game->onTick(1);
            if (ticks > 40) highest = std::min(highest, player().pos().y);
            ASSERT_LE(player().fuel, full);
        }
        EXPECT_EQ(game->mode(), Mode::Completed) << "after " << ticks << " ticks";
        EXPECT_LT(ticks, 300);
        EXPECT_LT(player().pos().x, 800);  // still on the home base
        // Once down it stays down.
        EXPECT_GT(highest, game->groundHeight(player().pos().x) - 3 * player().height());
    }
}

// Once the mission is over the engine is off and the brakes hold the plane
// where it stopped, however long the result screen stays up.
TEST_F(MissionFlowTest, AfterTheMissionTheEngineIsOffAndThePlaneStaysPut) {
    ASSERT_TRUE(fly(0));
    run(1);
    standAt(HOME_X);
    holdBrake();
    runUntilEnd(120);
    ASSERT_EQ(game->mode(), Mode::Completed);
    run(10);
    const float fuel = player().fuel;
    const float x = player().pos().x;
    run(3500);
    EXPECT_EQ(player().fuel, fuel);
    EXPECT_NEAR(player().pos().x, x, 0.01f);
}

TEST_F(MissionFlowTest, DestroyingEveryTargetAndLandingCompletesWithTheirStars) {
    ASSERT_TRUE(fly(1));
    std::vector<Obj*> targets = objsOf("target");
    ASSERT_EQ(targets.size(), 2u);
    holdBrake();
    run(5);
    EXPECT_FALSE(game->missionAccomplished());

    // Star 0's target first: its star is complete, the optional one still open.
    Obj* main = game->objectives().getTargetOptionalGroup(targets[0]) < 0 ? targets[0] : targets[1];
    Obj* optional = main == targets[0] ? targets[1] : targets[0];
    kill(main);
    EXPECT_TRUE(game->isCompletedStar(0));
    EXPECT_FALSE(game->isCompletedStar(1));
    EXPECT_TRUE(has(notes(), "Enemy target destroyed!"));
    run(5);
    EXPECT_FALSE(game->missionAccomplished());  // the optional target still blocks
    EXPECT_EQ(game->mode(), Mode::Play);

    kill(optional);
    runUntilEnd(120);
    EXPECT_EQ(game->mode(), Mode::Completed);
    EXPECT_EQ(status(1), 7);
}

TEST_F(MissionFlowTest, LosingAProtectedObjectWithoutGroupFailsTheMission) {
    ASSERT_TRUE(fly(2));
    run(2);
    kill(objsOf("truck").at(0));
    EXPECT_EQ(game->mode(), Mode::Failed);
    EXPECT_EQ(game->mission().endText, "");
    EXPECT_EQ(stars(), (std::array<bool, 3>{false, false, false}));
    EXPECT_TRUE(has(notes(), "Protected target destroyed!"));
    EXPECT_TRUE(has(analytics.events, "failedMission level=1-1-3"));
    ASSERT_NE(shownGameMenu(), nullptr);
    EXPECT_EQ(shownGameMenu()->action(), GameMenuMsg::Action::End);
    EXPECT_EQ(status(2), 0);  // nothing stored beyond "started"
}

// Once the mission has ended, or never loaded, nothing fails or completes it.
TEST_F(MissionFlowTest, AnEndedMissionStaysAsItEnded) {
    const auto count = [this](const std::string& event) {
        return std::count_if(analytics.events.begin(), analytics.events.end(),
                             [&](const std::string& line) { return line.rfind(event, 0) == 0; });
    };
    ASSERT_TRUE(fly(2));
    holdBrake();
    kill(objsOf("target").at(0));
    runUntilEnd(120);
    ASSERT_EQ(game->mode(), Mode::Completed);
    kill(objsOf("truck").at(0));  // a protected object lost after the landing
    run(5);
    EXPECT_EQ(game->mode(), Mode::Completed);
    EXPECT_EQ(stars(), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(count("failedMission"), 0);
    EXPECT_EQ(count("completedMission"), 1);

    analytics.events.clear();
    ASSERT_TRUE(fly(2));
    kill(objsOf("truck").at(0));
    ASSERT_EQ(game->mode(), Mode::Failed);
    kill(objsOf("target").at(0));  // every target gone after the failure
    run(5);
    EXPECT_EQ(game->mode(), Mode::Failed);
    EXPECT_FALSE(game->missionAccomplished());
    EXPECT_EQ(count("completedMission"), 0);

    analytics.events.clear();
    EXPECT_FALSE(fly(8, 7));  // no such page
    run(5);
    EXPECT_FALSE(game->missionAccomplished());
    EXPECT_EQ(count("completedMission"), 0);
    EXPECT_NE(game->stateLine(0).find("\"accomplished\":false"), std::string::npos) << game->stateLine(0);
}

TEST_F(MissionFlowTest, LosingAnOptionalProtectedObjectCostsOnlyItsStar) {
    // An earlier result of stars 0 and 2 (5) is larger than this run's 3.
    game->progress().setMissionStatus(0, 3, 5);
    ASSERT_TRUE(fly(3));
    holdBrake();
    run(2);
    kill(objsOf("truck").at(0));
    EXPECT_EQ(game->mode(), Mode::Play);
    EXPECT_EQ(stars(), (std::array<bool, 3>{true, true, false}));
    EXPECT_TRUE(has(notes(), "Protected target destroyed!"));

    kill(objsOf("target").at(0));
    runUntilEnd(120);
    EXPECT_EQ(game->mode(), Mode::Completed);
    EXPECT_EQ(status(3), 5);  // max of 5 and 3, not the union 7
}

// A stop convoy that reaches its destination costs its star when it is
// optional, and every star, failing the mission, when it is required.
TEST_F(MissionFlowTest, AStopConvoyReachingItsDestinationCostsItsStarOrTheMission) {
    struct Case {
        const char* optional;
        std::array<bool, 3> starsAfter;
        Mode modeAfter;
    };
    const Case cases[] = {
        {" optional=\"2\"", {true, false, true}, Mode::Play},
        {"", {false, false, false}, Mode::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optional);
        content.add("mission/0/1-1-5", platform::AssetKind::Data,
                    std::string("<mission sky=\"day\"><scene>home</scene><scene tag=\"field\">field</scene>"
                                "<object x=\"0+150\" player=\"1\">airplane/player</object>"
                                "<object x=\"field+300\" mission=\"destroy\">target</object>"
                                "<object x=\"field+600\" targetX=\"field+100\" mission=\"destroy:stop\"") +
                        c.optional + ">convoy</object></mission>");
        ASSERT_TRUE(fly(4));
        Obj* convoy = objsOf("convoy").at(0);
        EXPECT_EQ(convoy->direction(), -1);  // its destination lies to its left
        run(2);
        // Past its destination (1400) on the left: its controller sees it arrive.
        convoy->setPos(PointF3(1300, convoy->pos().y, convoy->pos().z));
        run(2);
        EXPECT_EQ(stars(), c.starsAfter);
        EXPECT_TRUE(has(notes(), "Enemies reached the target!"));
        EXPECT_EQ(game->mode(), c.modeAfter);
        if (c.modeAfter != Mode::Play) continue;
        // The lost group no longer blocks the objectives.
        kill(objsOf("target").at(0));
        EXPECT_TRUE(game->missionAccomplished());
    }
}

TEST_F(MissionFlowTest, AnAllyReachingItsDestinationIsAnnouncedAndNoLongerProtected) {
    ASSERT_TRUE(fly(5));
    Obj* truck = objsOf("truck").at(0);
    EXPECT_EQ(truck->direction(), 1);
    run(2);
    EXPECT_FALSE(game->missionAccomplished());
    truck->setPos(PointF3(2500, truck->pos().y, truck->pos().z));
    run(2);
    EXPECT_TRUE(has(notes(), "Allies reached the target!"));
    EXPECT_EQ(game->objectives().m_protectObjs->count(truck), 0u);
    EXPECT_TRUE(game->missionAccomplished());
    kill(truck);
    EXPECT_EQ(game->mode(), Mode::Play);  // losing it now costs nothing
    EXPECT_EQ(stars(), (std::array<bool, 3>{true, true, true}));
}

TEST_F(MissionFlowTest, RescueBoardsOnAnyBaseWithin30ScaledPixelsAndIsDeliveredHome) {
    struct Case {
        float distance;  // reference pixels from the person
        bool boards;
    };
    for (const Case& c : {Case{29, true}, Case{31, false}}) {
        SCOPED_TRACE(c.distance);
        ASSERT_TRUE(fly(6));
        Obj* person = objsOf("person").at(0);
        EXPECT_EQ(game->terrain().getBaseIndex(person->pos().x), 3);  // the outpost's base
        holdBrake();
        standAt(person->pos().x + c.distance * game->worldScale());
        run(3);
        EXPECT_EQ(person->parent() == game->playerPlane(), c.boards);
        EXPECT_EQ(game->missionAccomplished(), c.boards);
        if (!c.boards) continue;
        EXPECT_EQ(std::count(game->objs().begin(), game->objs().end(), person), 0);
        EXPECT_EQ(static_cast<HitObj*>(person)->hitBlock, nullptr);  // out of reach of shots
        EXPECT_EQ(game->mode(), Mode::Play);                         // accomplished, but not yet home

        standAt(HOME_X);
        runUntilEnd(120);
        EXPECT_EQ(game->mode(), Mode::Completed);
        EXPECT_TRUE(game->objectives().m_protectRescueObjs->empty());
        EXPECT_EQ(game->objectives().m_protectObjs->count(person), 0u);
    }
}

TEST_F(MissionFlowTest, NoBombsIsBrokenByTheFirstWeaponOnlyWhenThereAreOthers) {
    for (size_t weapons : {2u, 1u}) {
        SCOPED_TRACE(weapons);
        ASSERT_TRUE(fly(7));
        flyAt(2000);
        player().weapons.resize(weapons, player().weapons[0]);
        hold(TouchControls::ButtonIdBomb);
        run(1);
        hold(TouchControls::ButtonIdBomb, false);
        run(1);
        EXPECT_EQ(stars(), (std::array<bool, 3>{true, true, weapons == 1}));
    }
}

TEST_F(MissionFlowTest, NoReloadIsBrokenByAReloadStopAfterLeavingTheBases) {
    ASSERT_TRUE(fly(8));
    holdBrake();
    run(10);  // standing on the base before ever leaving it breaks nothing
    EXPECT_EQ(stars(), (std::array<bool, 3>{true, true, true}));
    EXPECT_LT(game->reloading(), 0);

    holdBrake(false);
    flyAt(2000);
    run(1);
    EXPECT_EQ(game->reloading(), 0);  // it has left the bases

    holdBrake();
    standAt(HOME_X);
    run(3);
    // Star 1 still had a target to destroy; star 2 is the restriction's.
    EXPECT_EQ(stars(), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(game->objectives().m_destroyObjs->size(), 1u);
}

TEST_F(MissionFlowTest, ThePlayerIsLostOnTheWaterOrWhenDestroyed) {
    ASSERT_TRUE(fly(0));
    run(1);
    player().setPos(PointF3(3500, 10, 0));  // in the sea, below the water line
    player().speed = PointF3(0, 0, 0);
    run(1);
    EXPECT_EQ(game->mode(), Mode::Failed);
    EXPECT_EQ(game->mission().endText, "Crash landing!");

    // Ditched while still moving: it settles at the water line and is lost
    // there, rather than sailing on.
    ASSERT_TRUE(fly(0));
    run(1);
    player().setPos(PointF3(3500, -player().height() + 2, 0));
    player().speed = PointF3(4, 0.5f, 0);
    player().m_tyresDown = 0;
    int ticks = 0;
    for (; ticks < 600 && game->mode() == Mode::Play; ++ticks) game->onTick(1);
    EXPECT_EQ(game->mode(), Mode::Failed) << "x " << player().pos().x << " speed " << player().speed.x;
    EXPECT_EQ(game->mission().endText, "Crash landing!");
    EXPECT_LT(ticks, 150);

    ASSERT_TRUE(fly(0));
    flyAt(2000);
    player().setHitpoints(0);
    run(1);
    EXPECT_EQ(game->mode(), Mode::Failed);
    EXPECT_EQ(game->mission().endText, "Airplane destroyed!");
    ASSERT_NE(shownGameMenu(), nullptr);
    EXPECT_EQ(shownGameMenu()->action(), GameMenuMsg::Action::End);
}

// Wheels that carry the plane stay down far from the bases, so a plane that
// rolled off the runway can take off again rather than fall on its belly.
TEST_F(MissionFlowTest, TheWheelsStayDownWhileThePlaneRollsFarFromTheBases) {
    ASSERT_TRUE(fly(0));
    run(1);
    standAt(2500);
    player().m_tyresDown = 1;
    run(60);
    EXPECT_EQ(player().m_tyresDown, 1);
    EXPECT_EQ(game->mode(), Mode::Play);
    EXPECT_EQ(player().hitpoints(), player().model()->hitpoints);

    // Up in the air they go up as before.
    flyAt(2500);
    run(60);
    EXPECT_LT(player().m_tyresDown, 0.3f);
}

// A plane on the ground with an empty tank has nothing to carry it on: away
// from the home base the mission ends with the reason; on the home base the
// brake still refuels it.
TEST_F(MissionFlowTest, AnEmptyTankStandingAwayFromTheHomeBaseEndsTheMission) {
    struct Case {
        const char* name;
        float x;
        float fuel;
        bool failed;
    };
    const Case cases[] = {
        {"empty on the field", 2500, 0, true},
        {"fuel left on the field", 2500, 500, false},
        {"empty on the home base", HOME_X, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fly(1));
        run(1);
        standAt(c.x);
        player().fuel = c.fuel;
        holdBrake();
        run(60);
        EXPECT_EQ(game->mode(), Mode::Play) << "a moment to see it";
        run(120);
        EXPECT_EQ(game->mode() == Mode::Failed, c.failed);
        EXPECT_EQ(game->mission().endText == "Out of fuel!", c.failed);
    }
}

// "Stopped" and "too slow to fly out of the water" are speeds in reference
// pixels: the fixture runs at scale 2, where a rule on raw pixels would not
// see the same plane as stopped.
TEST_F(MissionFlowTest, StoppedAndSlowAreSpeedsInReferencePixels) {
    ASSERT_EQ(game->worldScale(), 2);
    struct Case {
        float speed;  // reference pixels a tick, forward
        bool stopped, ditched;
    };
    const Case cases[] = {{0.3f, true, true}, {0.9f, false, true}, {1.2f, false, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(fly(1));
        holdBrake();
        run(1);
        player().fuel = 100;
        player().speed = PointF3(c.speed * game->worldScale(), 0, 0);
        const float reloading = game->reloading();
        game->onTick(1);
        EXPECT_EQ(game->reloading() > reloading, c.stopped) << c.speed;

        ASSERT_TRUE(fly(0));
        run(1);
        player().setPos(PointF3(3500, 10, 0));  // in the sea, below the water line
        player().speed = PointF3(c.speed * game->worldScale(), 0, 0);
        run(1);
        EXPECT_EQ(game->mission().endText == "Crash landing!", c.ditched) << c.speed;
    }
}

TEST_F(MissionFlowTest, DamageLowersTheRepairLimitUntilTheHomeBase) {
    ASSERT_TRUE(fly(1));
    flyAt(2000);
    player().setHitpoints(40);
    run(1);
    EXPECT_FLOAT_EQ(game->mission().maxPlayerHitpoints, 70);
    EXPECT_NEAR(player().hitpoints(), 40 + 100.0f / 3600, 1e-4);
    player().setHitpoints(69.99f);
    run(10);
    EXPECT_FLOAT_EQ(player().hitpoints(), 70);  // repaired in flight up to the limit only

    holdBrake();
    standAt(HOME_X);
    run(1);
    EXPECT_FLOAT_EQ(game->mission().maxPlayerHitpoints, 100);
}

TEST_F(MissionFlowTest, ABatchOfTicksOnTheHomeBaseRefuelsOncePerTick) {
    ASSERT_TRUE(fly(1));
    holdBrake();
    run(1);
    player().fuel = 100;
    const float reloading = game->reloading();
    game->onTick(3);
    EXPECT_NEAR(player().fuel, 100 + 3 * 700 * 0.05f, 0.5f);
    EXPECT_FLOAT_EQ(game->reloading(), reloading + 3 * 0.025f);
}

TEST_F(MissionFlowTest, TheUndercarriageFollowsTheBases) {
    ASSERT_TRUE(fly(1));
    flyAt(2000);
    game->onTick(30);  // half a second away from every base
    EXPECT_NEAR(player().m_tyresDown, 0.6f, 1e-4);
    game->onTick(60);
    EXPECT_EQ(player().m_tyresDown, 0);
    // Low over the home base it comes down again.
    player().setPos(PointF3(HOME_X + 200, -200, 0));
    game->onTick(30);
    EXPECT_NEAR(player().m_tyresDown, 0.4f, 1e-4);
}

TEST_F(MissionFlowTest, NoTicksChangeNothingAndTheShakeRunsOut) {
    ASSERT_TRUE(fly(1));
    run(1);
    const std::string before = game->stateLine(0);
    game->vibrate(1);
    EXPECT_EQ(flightView(*game).shake().length, 30);
    game->onTick(0);
    EXPECT_EQ(game->stateLine(0), before);
    EXPECT_EQ(flightView(*game).shake().ticks, 0);
    game->onTick(20);
    EXPECT_EQ(flightView(*game).shake().ticks, 20);
    game->onTick(10);
    EXPECT_EQ(flightView(*game).shake().ticks, 0);
    EXPECT_EQ(flightView(*game).shake().length, 0);
}

TEST_F(MissionFlowTest, NotesStayLongOrShort) {
    game->showMessage("a", true);
    game->showMessage("b", false);
    ASSERT_EQ(game->notes().notes().size(), 2u);
    EXPECT_EQ(game->notes().notes()[0].m_totalSecs, QMenuNotes::LONG);
    EXPECT_EQ(game->notes().notes()[1].m_totalSecs, QMenuNotes::SHORT);
    ASSERT_TRUE(fly(0));
    EXPECT_TRUE(game->notes().notes().empty());  // a mission load clears them
}

// A new profile's first flight teaches the take-off on a plate until the
// plane is in the air, and the landing as it first comes back to the home
// base until it stops there; each lesson once learnt is kept and not shown
// again.
TEST_F(MissionFlowTest, TheFirstFlightTeachesTheTakeOffAndTheLanding) {
    auto front = [&]() -> std::string {
        const auto& shown = game->notes().notes();
        return shown.empty() ? "" : shown.front().m_message;
    };
    ASSERT_TRUE(fly(1));
    holdBrake();
    run(600);  // standing for ten seconds
    EXPECT_EQ(front(), FlightHints::TAKE_OFF);
    EXPECT_TRUE(game->notes().notes().front().m_lesson);
    EXPECT_EQ(preferences.ints.count(FlightHints::KEY_TAKE_OFF_LEARNT), 0u);

    holdBrake(false);
    flyAt(2500);
    run(1);
    EXPECT_EQ(preferences.ints[FlightHints::KEY_TAKE_OFF_LEARNT], 1);
    for (int i = 0; i < 180; ++i) {
        flyAt(2500);
        run(1);
    }
    EXPECT_EQ(game->mode(), Mode::Play);
    EXPECT_EQ(front(), "") << "the lesson fades once the plane flies";

    // Coming down to the home base, away from it once.
    player().setPos(PointF3(HOME_X, game->groundHeight(HOME_X) - 200, 0));
    run(1);
    EXPECT_EQ(front(), FlightHints::LANDING);
    standAt(HOME_X);
    holdBrake();
    run(60);
    EXPECT_EQ(preferences.ints[FlightHints::KEY_LANDING_LEARNT], 1);

    // The next flight teaches nothing.
    ASSERT_TRUE(fly(1));
    holdBrake(false);
    run(60);
    EXPECT_EQ(front(), "");
    flyAt(2500);
    run(1);
    player().setPos(PointF3(HOME_X, game->groundHeight(HOME_X) - 200, 0));
    run(1);
    EXPECT_EQ(front(), "");
}

// A lesson gives way to the notes that tell what happens in the mission: it
// is held only while it is the only note.
TEST_F(MissionFlowTest, ALessonGivesWayToTheMissionsNotes) {
    ASSERT_TRUE(fly(1));
    holdBrake();
    run(60);
    ASSERT_FALSE(game->notes().notes().empty());
    ASSERT_EQ(game->notes().notes().front().m_message, FlightHints::TAKE_OFF);
    game->showMessage("Enemy target destroyed!", false);
    run(150);
    ASSERT_FALSE(game->notes().notes().empty());
    EXPECT_EQ(game->notes().notes().front().m_message, "Enemy target destroyed!");
}

namespace {

class ScriptedSensors : public platform::Sensors {
public:
    std::optional<platform::Acceleration> accelerometer() const override { return reading; }
    std::optional<platform::Acceleration> reading = platform::accelerationForTilt(0, 0);
};

}  // namespace

// The desktop's keys go through the same tilt filter as a phone's sensor. Up
// must command the nose up and Down the nose down whichever way the plane
// faces (the flight model pitches toward -targetAngle); a phone is turned like
// a wheel, so facing left the same turn lowers the nose.
TEST_F(MissionFlowTest, UpRaisesTheNoseWhicheverWayThePlaneFacesAndAPhoneTurnsLikeAWheel) {
    ScriptedSensors sensors;
    startSteeredBy(sensors);
    ASSERT_NE(controlCommands(*game).accelerometer(), nullptr);

    struct Case {
        const char* name;
        bool keys;  // else a phone held at the angle the key gives
        int up;     // +1 Up, -1 Down
        float facing;
        int noseUp;  // the sign of the nose the plane is asked for
    };
    const Case cases[] = {
        {"Up, facing right", true, +1, 1, +1},     {"Down, facing right", true, -1, 1, -1},
        {"Up, facing left", true, +1, -1, +1},     {"Down, facing left", true, -1, -1, -1},
        {"phone, facing right", false, +1, 1, +1}, {"phone, facing left", false, +1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(fly(0));
        flyAt(2000);
        player().setDirection(c.facing);
        player().setTargetDirection(c.facing);
        player().speed.x *= c.facing;
        sensors.reading = c.keys ? platform::DesktopSensors::virtualTilt(c.up, 0, 0, 0)
                                 : platform::accelerationForTilt(-c.up * platform::VIRTUAL_KEY_TILT, 0);
        for (int frame = 0; frame < 30; ++frame) {
            QSensor::updateAll();
            run(1);
        }
        EXPECT_GT(-player().targetAngle * static_cast<float>(c.noseUp), 0.5f);
    }
}

// A key's whole deflection is eased in over a quarter second and out again,
// so that a tap makes a small correction.
TEST_F(MissionFlowTest, AKeysDeflectionIsEasedInAndOut) {
    ScriptedSensors sensors;
    startSteeredBy(sensors);
    ASSERT_NE(controlCommands(*game).accelerometer(), nullptr);
    ASSERT_TRUE(fly(0));
    flyAt(2000);
    auto frames = [&](int up, int n) {
        sensors.reading = platform::DesktopSensors::virtualTilt(up, 0, 0, 0);
        for (int frame = 0; frame < n; ++frame) {
            QSensor::updateAll();
            run(1);
            flyAt(2000);
        }
        return -player().targetAngle;
    };
    frames(0, 30);
    const float full = 1.5f * platform::VIRTUAL_KEY_TILT;
    EXPECT_LT(frames(+1, 3), 0.25f * full) << "a tap";
    EXPECT_GT(frames(+1, 27), 0.95f * full) << "held";
    EXPECT_GT(frames(0, 3), 0.75f * full) << "just let go";
    EXPECT_LT(frames(0, 30), 0.05f * full) << "let go";
}

TEST_F(MissionFlowTest, WithoutATiltSensorTheJoystickStillSteers) {
    ASSERT_EQ(controlCommands(*game).accelerometer(), nullptr);
    game->setControl(SkyfrayEngine::Control::Joystick);
    game->controls().m_joystick =
        std::make_unique<QJoystick>(100, 600, std::make_shared<QBitmap>(100, 100), nullptr, QJoystick::Type::Start);
    ASSERT_TRUE(fly(0));
    flyAt(2000);
    game->controls().m_joystick->setPosition(0, -50, 0);  // pushed all the way up
    run(5);
    EXPECT_LT(player().targetAngle, -0.5f) << "the nose is commanded up";
}

// The shell turns an endless frame into the smallest int of ticks; a flight
// given that batch runs no tick and flies on.
TEST_F(MissionFlowTest, ANegativeBatchOfTicksRunsNoTick) {
    ASSERT_TRUE(fly(0));
    run(3);
    const PointF3 before = player().pos();
    game->onTick(INT_MIN);
    EXPECT_EQ(player().pos().x, before.x);
    run(1);
    EXPECT_EQ(game->mode(), Mode::Play);
}
