#include "game/ai/AirEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/ai/AiWorld.h"
#include "game/ai/ScaledAiTest.h"

namespace {

constexpr float MAX_PITCH = 0.7853982f;
constexpr float TRIM = 0.008726646f;

class AirEnemyTest : public ScaledAiTest {};

INSTANTIATE_TEST_SUITE_P(Scales, AirEnemyTest, testing::Values(1.0f, 2.0f));

// The desired flight-path angle of an aircraft at (1000, -300) facing right,
// over flat land in a world 900 high: the cruise height is -360.
TEST_P(AirEnemyTest, TargetAngle) {
    struct Case {
        const char* name;
        float facing;
        float y;
        const char* target;  // nullptr: none
        float dx, dy, targetFacing;
        float expected;
    };
    const Case cases[] = {
        {"cruising at 40 % of the world height", 1, -360, nullptr, 0, 0, 0, 0},
        {"climbing to the cruise height", 1, -100, nullptr, 0, 0, 0, std::atan2(-260.0f, 140.0f)},
        {"climbing facing left", -1, -100, nullptr, 0, 0, 0, std::atan2(-260.0f, 140.0f)},
        {"a close target counts as 100 away", 1, -300, "airplane/ally", 30, 70, 1, std::atan2(70.0f, 140.0f)},
        {"chasing holds the target's height", 1, -300, "airplane/ally", 500, 50, 1, std::atan2(50.0f, 540.0f)},
        {"head-on from far comes in below", 1, -300, "airplane/ally", 500, 0, -1, std::atan2(150.0f, 540.0f)},
        {"head-on near holds the height", 1, -300, "airplane/ally", 300, 0, -1, 0},
        {"a ground target keeps the cruise height", 1, -360, "ally_tank", 300, 357.4f, 1, 0},
    };
    for (const Case& c : cases) {
        AiWorld world(k);
        world.layTerrain("LLLLLLLLLL");
        AirEnemy* enemy = world.control<AirEnemy>(world.aircraft("airplane/fighter", at(1000, c.y, 0), c.facing));
        if (c.target) {
            enemy->m_target = world.machine(c.target, at(1000 + c.dx * c.facing, c.y + c.dy, 0), c.targetFacing);
        }
        EXPECT_NEAR(enemy->calculateTargetAngle(world.engine), c.expected, 1e-5f) << c.name;
        EXPECT_EQ(enemy->m_airplane->targetDirection(), c.facing) << c.name;
    }
}

TEST_P(AirEnemyTest, SinkingRaisesTheClearance) {
    AiWorld world(k);
    world.layTerrain("LLLLL");
    AirEnemy* enemy = world.control<AirEnemy>(world.aircraft("airplane/fighter", at(100, -300, 0)));
    // Sinking 1.25 a tick adds 300 of margin to the 135 of clearance, which
    // then lies above the cruise height.
    enemy->m_airplane->speed = at(2, 1.25f, 0);
    EXPECT_NEAR(enemy->calculateTargetAngle(world.engine), std::atan2(-135.0f, 140.0f), 1e-5f);
}

TEST_P(AirEnemyTest, TurnsAboutAfterAReaction) {
    std::set<int> reactions;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        AiWorld world(k);
        QRandom::shared().seed(seed);
        world.layTerrain("LLLLL");
        // Decides every tick; the player is behind it.
        AirEnemy* enemy = world.control<AirEnemy>(world.aircraft("airplane/nimble", at(500, -300, 0)));
        world.player(at(300, -300, 0));
        int turnedAt = 0;
        for (int tick = 1; tick <= 20 && turnedAt == 0; ++tick) {
            world.engine.stepEnemies();
            ASSERT_EQ(enemy->waitTicks, 0);
            if (enemy->m_airplane->targetDirection() < 0) turnedAt = tick;
        }
        // The need is seen on the first tick.
        reactions.insert(turnedAt - 1);
    }
    EXPECT_GE(*reactions.begin(), 6);
    EXPECT_LE(*reactions.rbegin(), 11);
    EXPECT_GE(reactions.size(), 3u);
}

// A bomber 200 above flies right at 2 a tick: in one second it is 120 ahead.
// The target's hit half-width is 10, so it bombs from 60 to 180 short.
TEST_P(AirEnemyTest, BombsWhenTheTargetPassesUnderWithinASecond) {
    struct Case {
        float dx;
        bool bombs;
    };
    for (const Case& c : {Case{59, false}, Case{61, true}, Case{120, true}, Case{179, true}, Case{181, false}}) {
        AiWorld world(k);
        world.layTerrain("LLLLL");
        AirplaneObj* bomber = world.aircraft("airplane/bomber", at(300, -202.6f, 0));
        bomber->speed = at(2, 0, 0);
        AirEnemy* enemy = world.control<AirEnemy>(bomber);
        world.control(world.machine("ally_tank", at(300 + c.dx, -2.6f, 0)));
        enemy->doAI(world.engine);
        ASSERT_NE(enemy->m_target, nullptr);
        EXPECT_EQ(enemy->m_shoot, c.bombs) << c.dx;
    }
}

// How often a fighter at (300, -300) facing right opens fire at an air
// target in 2000 decisions (enough to tell the far rate from that of a reach
// that does not grow with the scale).
TEST_P(AirEnemyTest, FiresAtLinedUpAirTargetsByChance) {
    struct Case {
        const char* name;
        float dx;
        float pitch;
        bool friendInTheWay;
        float rate;
    };
    const Case cases[] = {
        {"point blank", 20, 0, false, 0.773f},  // 700 / 1.04 + 100
        {"far", 380, 0, false, 0.498f},         // 700 / 1.76 + 100
        {"behind", -150, 0, false, 0},          {"not lined up", 150, 0.1f, false, 0},
        {"friend in the way", 150, 0, true, 0},
    };
    for (const Case& c : cases) {
        AiWorld world(k);
        world.layTerrain("LLLLL");
        AirplaneObj* fighter = world.aircraft("airplane/fighter", at(300, -300, 0));
        fighter->m_angle = c.pitch;
        AirEnemy* enemy = world.control<AirEnemy>(fighter);
        // Flying away, so that nothing weaves or comes in from below.
        world.player(at(300 + c.dx, -300, 0));
        if (c.friendInTheWay) world.control(world.aircraft("airplane/fighter", at(300 + c.dx / 2, -300, 0)));
        int fired = 0;
        for (int i = 0; i < 2000; ++i) {
            enemy->waitTicks = 0;
            enemy->m_shoot = false;
            enemy->doAI(world.engine);
            ASSERT_EQ(enemy->m_target, world.engine.player()) << c.name;
            fired += enemy->m_shoot;
        }
        EXPECT_NEAR(fired / 2000.0f, c.rate, 0.04f) << c.name;
    }
}

TEST_P(AirEnemyTest, WeavesOnceThePlayerAttacks) {
    struct Case {
        float playerDx, playerFacing;
        bool underFire;
    };
    // The player at 300 is heading for it from 500 or less; from behind it
    // faces away, and from 700 it is too far.
    for (const Case& c : {Case{-500, 1, true}, Case{500, -1, true}, Case{-500, -1, false}, Case{-700, 1, false}}) {
        AiWorld world(k);
        world.layTerrain("LLLLLL");
        AirEnemy* enemy = world.control<AirEnemy>(world.aircraft("airplane/glider", at(600, -360, 0)));
        world.player(at(600 + c.playerDx, -600, 0), c.playerFacing);
        enemy->doAI(world.engine);
        EXPECT_EQ(enemy->m_avoidFire, c.underFire) << c.playerDx;
        // The weave at x = 600: sin(4) + 0.5 = -0.257, times 8 degrees.
        enemy->m_targetAngle = 0;
        enemy->move(world.engine);
        const float weave = c.underFire ? (std::sin(4.0f) + 0.5f) * 8 * 0.017453292f : 0;
        EXPECT_NEAR(enemy->m_airplane->targetAngle, weave + TRIM, 1e-6f) << c.playerDx;
    }
}

TEST_P(AirEnemyTest, CommandedPitchStaysWithin45DegreesAndTheTrim) {
    AiWorld world(k);
    world.layTerrain("LLLLLL");
    AirEnemy* enemy = world.control<AirEnemy>(world.aircraft("airplane/glider", at(600, -360, 0)));
    AirplaneObj* plane = enemy->m_airplane;
    for (float facing : {1.0f, -1.0f}) {
        plane->setDirection(facing);
        const float trim = facing > 0 ? TRIM : -TRIM;
        for (bool weaving : {false, true}) {
            enemy->m_avoidFire = weaving;
            for (float wanted : {-3.0f, -0.78f, 0.0f, 0.78f, 3.0f}) {
                for (float x : {0.0f, 235.6f, 706.9f}) {
                    plane->m_pos.x = x;
                    enemy->m_targetAngle = wanted;
                    enemy->move(world.engine);
                    EXPECT_LE(std::fabs(plane->targetAngle), MAX_PITCH + TRIM) << wanted << " at " << x;
                    if (std::fabs(wanted) > 1) {
                        EXPECT_FLOAT_EQ(plane->targetAngle, std::copysign(MAX_PITCH, wanted) + trim);
                    }
                }
            }
        }
    }
}

TEST_P(AirEnemyTest, LeavingItsAreaTurnsBackHoldsCourseAndUnloads) {
    AiWorld world(k);
    world.layTerrain("LLLL");
    AirplaneObj* plane = world.aircraft("airplane/glider", at(520, -360, 0));
    AirEnemy* enemy = world.control<AirEnemy>(plane, 100 * k, 500 * k);
    enemy->doAI(world.engine);
    EXPECT_EQ(plane->targetDirection(), -1);
    EXPECT_GE(enemy->waitTicks, 60);
    EXPECT_LT(enemy->waitTicks, 180);
    EXPECT_TRUE(world.engine.removedTargets.empty()) << "turning at the edge keeps it a target";
}

// On its way to a destination still ahead, or back into its area, an
// aircraft is outside its area at every decision: it keeps deciding at its
// reaction time and holds course only when it turns.
TEST_P(AirEnemyTest, OnItsWayBackItKeepsDecidingAndHoldsOnlyWhenItTurns) {
    struct Case {
        float x1, x2, facing;
        bool holds;
    };
    for (const Case& c : {Case{700, 700, 1, false}, Case{100, 300, -1, false}, Case{100, 300, 1, true}}) {
        SCOPED_TRACE(testing::Message() << "route " << c.x1 << ".." << c.x2 << " facing " << c.facing);
        AiWorld world(k);
        world.layTerrain("LLLL");
        AirplaneObj* plane = world.aircraft("airplane/glider", at(520, -360, 0), c.facing);
        AirEnemy* enemy = world.control<AirEnemy>(plane, c.x1 * k, c.x2 * k);
        enemy->doAI(world.engine);
        EXPECT_EQ(enemy->waitTicks >= 60, c.holds) << enemy->waitTicks;
        EXPECT_TRUE(enemy->hasTargetPosition());
    }
}

// An aircraft that turned about to fight short of its destination has not
// arrived: it turns back toward it and stays on its route.
TEST_P(AirEnemyTest, TurningAwayShortOfTheDestinationIsNoArrival) {
    AiWorld world(k);
    world.layTerrain("LLLL");
    AirplaneObj* plane = world.aircraft("airplane/glider", at(200, -360, 0));
    AirEnemy* enemy = world.control<AirEnemy>(plane, 600 * k, 600 * k);
    enemy->doAI(world.engine);
    plane->setTargetDirection(-1);
    plane->setDirection(-1);
    enemy->waitTicks = 0;
    enemy->doAI(world.engine);
    EXPECT_TRUE(world.engine.reached.empty());
    EXPECT_TRUE(enemy->hasTargetPosition());
    EXPECT_EQ(plane->targetDirection(), 1);
}

// At its destination an aircraft reports its arrival once and stays stopped:
// its controller treats it as out of action from then on.
TEST_P(AirEnemyTest, ADestinationStopsTheAircraftForGood) {
    AiWorld world(k);
    world.layTerrain("LLLL");
    AirplaneObj* plane = world.aircraft("airplane/glider", at(520, -360, 0));
    AirEnemy* enemy = world.control<AirEnemy>(plane, 500 * k, 500 * k);
    enemy->waitTicks = 0;
    enemy->doAI(world.engine);
    EXPECT_EQ(world.engine.reached, std::vector<Obj*>{plane});
    EXPECT_EQ(plane->acc, 0);
    for (int tick = 0; tick < 300; ++tick) enemy->onTick(world.engine);
    EXPECT_EQ(plane->acc, 0);
    EXPECT_TRUE(enemy->isDead());
    EXPECT_EQ(world.engine.reached.size(), 1u);
    EXPECT_TRUE(world.engine.removedTargets.empty());
}

// An aircraft steers in depth toward its target's (most of the way in five
// seconds: between bursts it has none), and back to the middle without one.
TEST_P(AirEnemyTest, SteersInDepthToItsTarget) {
    struct Case {
        const char* machine;
        float startZ, playerZ, endZ;
    };
    for (const Case& c : {Case{"airplane/fighter", 0, 40, 40}, Case{"airplane/glider", 30, 40, 0}}) {
        SCOPED_TRACE(c.machine);
        AiWorld world(k);
        world.layTerrain(std::string(20, 'L'));
        AirplaneObj* plane = world.aircraft(c.machine, at(300, -360, c.startZ));
        plane->speed = at(8, 0, 0);
        world.control<AirEnemy>(plane);
        AirplaneObj* player = world.player(at(500, -360, c.playerZ));
        player->speed = at(8, 0, 0);
        for (int tick = 0; tick < 300; ++tick) world.tick();
        EXPECT_NEAR(plane->pos().z, c.endZ * k, 10 * k);
    }
}

// Without a target it settles at the cruise height and keeps its heading.
TEST_P(AirEnemyTest, CruisesWithoutATarget) {
    AiWorld world(k);
    world.layTerrain(std::string(60, 'L'));
    // Launched at about the speed a mission gives a flying aircraft.
    AirplaneObj* plane = world.aircraft("airplane/glider", at(100, -150, 0));
    plane->speed = at(16, 0, 0);
    AirEnemy* enemy = world.control<AirEnemy>(plane);
    for (int tick = 0; tick < 20 * 60; ++tick) {
        world.tick();
        ASSERT_EQ(plane->targetDirection(), 1) << tick;
    }
    EXPECT_EQ(enemy->m_turnReactTicks, -1);
    EXPECT_NEAR(plane->pos().y, -360 * k, 5 * k);
}

}  // namespace
