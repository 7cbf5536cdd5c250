/*
 * Checks how the controllers of vehicles, guns, ships and submarines drive, choose targets, aim,
 * fire and pause, with a few aircraft where a rule is shared. A test builds an AiWorld at scale k,
 * lays the terrain, places machines and hands them to world.control(), which returns the
 * controller to probe. It then calls one decision directly (getTarget, doAI, onTick) or lets time
 * run: stepEnemies() ticks the controllers without the objects' own step, while world.tick() also
 * moves the machines. Shots and effects gather in the engine's queue, so loops that count shots
 * empty it after each tick.
 */
#include "game/ai/SurfaceEnemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/geometry/QMath.h"
#include "game/ai/AiWorld.h"
#include "game/ai/ScaledAiTest.h"

namespace {

// In radians: the angle a gun's barrel turns in one tick while it is still off its aim.
constexpr float TWO_DEGREES = 0.034906585f;

// Positions and speeds go through at(), which applies the scale. A bare x, such as a route end
// given to world.control(), has to be multiplied by k by hand, or the test holds at scale 1 and
// fails at scale 2.
class EnemyTest : public ScaledAiTest {};

// Runs each test at k = 1 and k = 2. A distance in the controllers that does not grow with the
// world shows up as a failure at 2 alone.
INSTANTIATE_TEST_SUITE_P(Scales, EnemyTest, testing::Values(1.0f, 2.0f));

// The dynamic casts show which class was created, and the last check that the engine lists
// controllers in the order in which they were added.
TEST_P(EnemyTest, CreateChoosesTheControllerByTheKindOfMachine) {
    AiWorld world(k);
    world.layTerrain("LLL");
    Enemy* plane = world.control(world.aircraft("airplane/fighter", at(100, -200, 0)));
    Enemy* tank = world.control(world.machine("tank", at(200, -2.6f, 0)));
    EXPECT_NE(dynamic_cast<AirEnemy*>(plane), nullptr);
    EXPECT_NE(dynamic_cast<SurfaceEnemy*>(tank), nullptr);
    EXPECT_EQ(world.engine.enemies(), (std::vector<Enemy*>{plane, tank}));
}

// A route whose two ends are the same point is a destination, not a patrol.
TEST_P(EnemyTest, ConvoyReportsItsDestinationOnceAndStops) {
    struct Case {
        float start, facing, destination;
    };
    // Either way the truck has 60 to go, about 72 ticks at 0.83 a tick. The rest of the 300 ticks
    // give it time to stop and would reveal a second report.
    for (const Case& c : {Case{100, 1, 160}, Case{300, -1, 240}}) {
        AiWorld world(k);
        world.layTerrain("LLL");
        ShooterObj* truck = world.machine("truck", at(c.start, -2.6f, 0), c.facing);
        Enemy* convoy = world.control(truck, c.destination * k, c.destination * k);
        int reportedAt = -1;
        float xAtReport = 0;
        for (int tick = 0; tick < 300; ++tick) {
            world.tick();
            // Keeps the position at the first report only. The truck rolls on a little while it
            // brakes, and that distance is checked separately below.
            if (reportedAt < 0 && !world.engine.reached.empty()) {
                reportedAt = tick;
                xAtReport = truck->pos().x;
            }
        }
        SCOPED_TRACE(c.start);
        ASSERT_EQ(world.engine.reached, std::vector<Obj*>{truck});
        // Reported on the first tick it was past the point (0.83 a tick).
        EXPECT_NEAR(xAtReport, c.destination * k, 2 * k);
        // Multiplying by the facing makes "past the point" positive both ways: 161 - 160 = 1 going
        // right, and (239 - 240) * -1 = 1 going left.
        EXPECT_GT((xAtReport - c.destination * k) * c.facing, 0);
        EXPECT_FALSE(convoy->hasTargetPosition());
        EXPECT_EQ(truck->acc, 0);
        EXPECT_NEAR(truck->pos().x, xAtReport, 10 * k);
        EXPECT_NEAR(truck->speed.x, 0, 0.01f * k);
    }
}

// Two different route ends make a patrol, which has no arrival: the truck goes back and forth
// between 150 and 250.
TEST_P(EnemyTest, PatrolTurnsBackAtEachEndOnce) {
    AiWorld world(k);
    world.layTerrain("LLL");
    ShooterObj* truck = world.machine("truck", at(200, -2.6f, 0));
    world.control(truck, 150 * k, 250 * k);
    std::vector<float> turnsAt;
    float heading = truck->targetDirection();
    for (int tick = 0; tick < 1100; ++tick) {
        // Read before the tick, so that the value stored with a turn is where the truck stood when
        // the tick that turned it began. That is why it lies just beyond the end.
        const float x = truck->pos().x / k;
        // The truck may overshoot an end by the step that takes it past, but by less than 2.
        ASSERT_GT(x, 148);
        ASSERT_LT(x, 252);
        world.tick();
        if (truck->targetDirection() != heading) {
            heading = truck->targetDirection();
            turnsAt.push_back(x);
        }
    }
    // About 120 ticks a leg: eight turns, alternating ends.
    ASSERT_GE(turnsAt.size(), 6u);
    // It starts out to the right, so even entries belong to the right end and odd ones to the
    // left. A truck that flipped twice at one end would add an extra entry there and break the
    // alternation.
    for (size_t i = 0; i < turnsAt.size(); ++i) {
        if (i % 2 == 0) {
            EXPECT_GT(turnsAt[i], 250) << i;
        } else {
            EXPECT_LT(turnsAt[i], 150) << i;
        }
    }
}

// What a machine at x = 300 picks when the player and others are around it.
TEST_P(EnemyTest, TargetChoice) {
    // Offsets from the shooter; y grows downward, so a negative dy is above it.
    struct Other {
        const char* id;
        float dx, dy;
    };
    struct Case {
        const char* name;
        const char* shooter;
        float playerDx;  // 0: no player
        float playerAcc;
        std::vector<Other> others;
        // Counts from 1 for the others because place 0 in the candidates belongs to the player,
        // even when there is none.
        int expected;  // -1 none, 0 the player, i the i-th other
    };
    const Case cases[] = {
        {"air gun sees the player", "flak", 200, 0.05f, {}, 0},
        {"player without power is ignored", "flak", 200, 0, {}, -1},
        {"player out of reach", "flak", 310, 0.05f, {}, -1},
        {"surface-only gun ignores the player", "gun", 100, 0.05f, {}, -1},
        {"friendly never aims at the player", "ally_flak", 50, 0.05f, {}, -1},
        {"no weapons, no target", "unarmed_flak", 50, 0.05f, {}, -1},
        {"nearer friendly aircraft beats the player", "flak", 200, 0.05f, {{"airplane/ally", 100, -100}}, 1},
        {"friendly surface gun takes only surface enemies",
         "ally_tank",
         0,
         0,
         {{"airplane/fighter", 50, -40}, {"tank", 100, 0}},
         2},
        {"friendly gun for both takes the nearest",
         "ally_flak",
         0,
         0,
         {{"tank", 100, 0}, {"airplane/fighter", 50, -40}},
         2},
        {"own side is no target", "flak", 0, 0, {{"airplane/fighter", 50, -40}}, -1},
    };
    // Distances are straight lines: a fighter at (50, -40) is 64 away and beats a tank at 100 for
    // a gun that can hit both. The ally tank passes over that same nearer fighter, since its gun
    // takes only surface targets.
    for (const Case& c : cases) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        Enemy* shooter = world.control(world.machine(c.shooter, at(300, -2.6f, 0)));
        // The null entry holds the player's place, so that the first of the others gets index 1.
        std::vector<ShooterObj*> candidates{nullptr};
        if (c.playerDx != 0) {
            // acc is the player's engine power. With 0 the player is no target, however near, so a
            // row that expects the player needs a value above 0.
            world.player(at(300 + c.playerDx, -2.6f, 0))->acc = c.playerAcc;
            candidates[0] = world.engine.player();
        }
        for (const Other& o : c.others) {
            ShooterObj* other = world.machine(o.id, at(300 + o.dx, -2.6f + o.dy, 0));
            world.control(other);
            candidates.push_back(other);
        }
        ShooterObj* expected = c.expected < 0 ? nullptr : candidates[size_t(c.expected)];
        // Asks for the choice directly instead of running ticks, so no waiting time or movement
        // can affect the result.
        EXPECT_EQ(shooter->getTarget(world.engine), expected) << c.name;
    }
}

// A machine holds its fire while it turns about, whatever its controller
// decided: its guns would point nowhere useful.
TEST_P(EnemyTest, NoMachineFiresWhileTurningAbout) {
    struct Case {
        const char* machine;
        bool turning;
    };
    for (const Case& c :
         {Case{"airplane/fighter", false}, Case{"airplane/fighter", true}, Case{"tank", false}, Case{"tank", true}}) {
        SCOPED_TRACE(testing::Message() << c.machine << (c.turning ? " turning" : ""));
        AiWorld world(k);
        world.layTerrain("LLLL");
        // The tank stands on the land and the aircraft is put 300 up; the first letter of the
        // model name tells them apart.
        ShooterObj* obj = world.machine(c.machine, at(300, c.machine[0] == 't' ? -2.6f : -300, 0));
        Enemy* enemy = world.control(obj);
        // Only the wanted direction changes. The object itself is not ticked here, so the turn
        // does not progress and the machine is still turning at the end, as checked below.
        if (c.turning) obj->setTargetDirection(-1);
        enemy->m_shoot = true;
        // Longer than the 20 ticks of the loop, so no new decision can overwrite m_shoot and only
        // the turn can hold back the fire.
        enemy->waitTicks = 100;  // the trigger stays held
        int shots = 0;
        for (int tick = 0; tick < 20; ++tick) {
            enemy->onTick(world.engine);
            shots += static_cast<int>(world.queuedShots().size());
            world.dropQueue();
        }
        EXPECT_EQ(obj->isTurning(), c.turning);
        EXPECT_EQ(shots > 0, !c.turning) << shots;
    }
}

// A gun mounted on a ship fights from it; a tank carried aboard keeps still
// until it is set down.
TEST_P(EnemyTest, CarriedVehiclesChooseNoTargetUntilUnloaded) {
    // Both carriers hold one machine and the ally stands 200 away; only the kind of carried
    // machine decides whether it fights aboard.
    for (auto [carrier, fightsAboard] : {std::pair{"barge", false}, {"gunboat", true}}) {
        SCOPED_TRACE(carrier);
        AiWorld world(k);
        world.layTerrain("SSLL");
        ShooterObj* ship = world.machine(carrier, at(300, 0, 0));
        ASSERT_EQ(ship->children().size(), 1u);
        auto* aboard = static_cast<ShooterObj*>(ship->children()[0]);
        Enemy* crew = world.control(aboard);
        ShooterObj* ally = world.machine("ally_tank", at(500, -2.6f, 0));
        world.control(ally);
        crew->doAI(world.engine);
        EXPECT_EQ(crew->m_target, fightsAboard ? ally : nullptr);
        // The ship gets its controller only now, as it is needed just to unload. Afterwards both
        // machines must pick the ally, which shows that being carried was the only obstacle for
        // the tank.
        world.control(ship)->disembark(world.engine);
        crew->doAI(world.engine);
        EXPECT_EQ(crew->m_target, ally) << "set down";
    }
}

// maxDist 300: one hiding object halves the reach for the player and hides
// any other machine completely.
TEST_P(EnemyTest, HidingObjectsShortenTheSight) {
    struct Case {
        int clouds;
        float playerDx;
        bool seen;
    };
    // Each cloud halves the reach: 300, then 150, then 75. The cases lie just inside and outside
    // those limits, as with 140 and 160 for one cloud.
    for (const Case& c :
         {Case{0, 290, true}, Case{1, 140, true}, Case{1, 160, false}, Case{2, 70, true}, Case{2, 80, false}}) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        Enemy* flak = world.control(world.machine("flak", at(300, -2.6f, 0)));
        const PointF3 p = at(300 + c.playerDx, -2.6f);
        world.player(p);
        // The clouds lie slightly off the player's position, so hiding must work by nearness and
        // not by an exact match.
        for (int i = 0; i < c.clouds; ++i) world.scenery("cloud", p.added(at(5, 2, 1)));
        EXPECT_EQ(flak->getTarget(world.engine) != nullptr, c.seen) << c.clouds << " clouds at " << c.playerDx;
    }

    AiWorld world(k);
    world.layTerrain("LLLL");
    Enemy* ally = world.control(world.machine("ally_tank", at(300, -2.6f, 0)));
    // Only 50 away, a third of the halved reach of 150. A player would still be seen there, but
    // another machine is hidden completely.
    ShooterObj* tank = world.machine("tank", at(350, -2.6f, 0));
    world.control(tank);
    Obj* cloud = world.scenery("cloud", tank->pos());
    EXPECT_EQ(ally->getTarget(world.engine), nullptr);
    // Once the cloud has left the world it hides nothing.
    world.engine.removeObj(cloud);
    EXPECT_EQ(ally->getTarget(world.engine), tank);
    // Nor do the clouds of a world that a mission load has emptied.
    world.scenery("cloud", tank->pos());
    world.engine.objects().returnAllToPools();
    // Stands 350 to the left of the tank, so it does not cover it. A tank that stayed hidden here
    // would mean that the cloud from before the world was emptied still counted.
    world.scenery("smoke", at(0, -100, 0));
    EXPECT_EQ(ally->getTarget(world.engine), tank);
}

TEST_P(EnemyTest, GunFiresOnlyOnceAligned) {
    for (float facing : {1.0f, -1.0f}) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        ShooterObj* gun = world.machine("flak", at(300, -2.6f, 0), facing);
        world.control(gun);
        world.player(at(300 + 100 * facing, -60, 0));
        // The aircraft is 60 - 2.6 = 57.4 above the gun and 100 ahead. Angles count upward from
        // straight ahead, so the same value holds for both facings.
        const float desired = std::atan2(57.4f, 100.0f);  // about 30 degrees up
        int firedAt = -1;
        for (int tick = 1; tick <= 20 && firedAt < 0; ++tick) {
            const float before = gun->angle();
            // The player is not moved by this, so the desired angle stays fixed during the whole
            // swing.
            world.engine.stepEnemies();
            if (!world.queuedShots().empty()) firedAt = tick;
            world.dropQueue();
            if (firedAt < 0) {
                EXPECT_NEAR(gun->angle() - before, TWO_DEGREES, 1e-5f) << "tick " << tick;
            } else {
                EXPECT_NEAR(gun->angle(), desired, 1e-5f);
            }
        }
        // 29.86 degrees at 2 a tick: fourteen full steps reach 28, the fifteenth covers the
        // remaining 1.86, and the gun fires in that same tick.
        EXPECT_EQ(firedAt, 15) << "facing " << facing;
    }
}

TEST_P(EnemyTest, GunNeedsALineOfSight) {
    struct Case {
        const char* tiles;
        bool fires;
    };
    // The hill between 200 and 400 rises into the line toward the aircraft.
    for (const Case& c : {Case{"LLLL", true}, Case{"LHLL", false}}) {
        AiWorld world(k);
        world.layTerrain(c.tiles);
        world.control(world.machine("flak", at(200, -2.6f, 0)));
        world.player(at(480, -60, 0));
        int shots = 0;
        for (int tick = 0; tick < 60; ++tick) {
            world.engine.stepEnemies();
            shots += int(world.queuedShots().size());
            world.dropQueue();
        }
        EXPECT_EQ(shots > 0, c.fires) << c.tiles;
    }
}

// A burst lasts the reaction time (13 to 35 ticks at half range); the pause
// after it is 0.5 to 1 second, divided by the shooting intensity.
TEST_P(EnemyTest, BurstAndPauseTiming) {
    struct Case {
        const char* gun;
        int minPause, maxPause;
    };
    // At 60 ticks a second the pause is 30 to 59 ticks; the fast gun's bounds are half of that, 30
    // / 2 = 15 and 59 / 2 = 29 rounded down.
    for (const Case& c : {Case{"flak", 30, 59}, Case{"fast_flak", 15, 29}}) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        Enemy* gun = world.control(world.machine(c.gun, at(300, -2.6f, 0)));
        // 150 is half the gun's reach of 300, the distance for which the burst limits below hold.
        world.player(at(450, -2.6f, 0));
        std::vector<int> bursts, pauses;
        bool holding = false;
        int run = 0;
        for (int tick = 0; tick < 900; ++tick) {
            world.engine.stepEnemies();
            world.dropQueue();
            // Measures how long the trigger stays in one state: the run grows while nothing
            // changes and is filed when the state flips.
            if (gun->m_shoot == holding) {
                ++run;
                continue;
            }
            // holding is still the state that just ended, so it picks the right list. The opening
            // run is left out because it is no true pause: if the first burst starts at tick 8,
            // run is also 8 and the test fails; if that burst ends at tick 28, run is 20 and it is
            // filed. The run cut off by the end of the loop is not filed either.
            if (tick > run) (holding ? bursts : pauses).push_back(run);
            holding = gun->m_shoot;
            run = 1;
        }
        ASSERT_GE(pauses.size(), 5u) << c.gun;
        for (int pause : pauses) {
            EXPECT_GE(pause, c.minPause) << c.gun;
            EXPECT_LE(pause, c.maxPause) << c.gun;
        }
        for (int burst : bursts) {
            EXPECT_GE(burst, 13) << c.gun;
            EXPECT_LE(burst, 35) << c.gun;
        }
    }
}

// Intensities of 0 and 1e30 in a model file: one burst and then silence,
// or a trigger that is hardly ever let go; never an overflow.
TEST_P(EnemyTest, ExtremeShootingIntensities) {
    struct Case {
        const char* gun;
        int minTicksHeld, maxTicksHeld;
    };
    // One burst lasts at most 35 ticks, so 40 leaves no room for a second full one. The frantic
    // gun may lose up to 50 of the 300 ticks to aiming and short pauses.
    for (const Case& c : {Case{"idle_flak", 1, 40}, Case{"frantic_flak", 250, 300}}) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        Enemy* gun = world.control(world.machine(c.gun, at(300, -2.6f, 0)));
        world.player(at(450, -2.6f, 0));
        int held = 0;
        for (int tick = 0; tick < 300; ++tick) {
            world.engine.stepEnemies();
            world.dropQueue();
            held += gun->m_shoot;
        }
        EXPECT_GE(held, c.minTicksHeld) << c.gun;
        EXPECT_LE(held, c.maxTicksHeld) << c.gun;
        // Dividing the pause by an intensity of 0 has no finite result. The wait must be limited
        // before it becomes an integer, or it could turn negative.
        EXPECT_GE(gun->waitTicks, 0) << c.gun;
    }
    AiWorld world(k);
    world.layTerrain("LLLL");
    AirEnemy* plane = world.control<AirEnemy>(world.aircraft("airplane/frantic", at(300, -300, 0)));
    plane->doAI(world.engine);
    // The wait may be huge, here over four hours at 60 ticks a second, but it has to remain a
    // positive number.
    EXPECT_GT(plane->waitTicks, 1000000);
}

// 200 above: a quarter second of flight, taken at 50 % to 150 % (drawn anew
// for each seed); the aim point moves 15 to 45 toward the gun, so the barrel
// rises further.
TEST_P(EnemyTest, GunLeadsAMovingTarget) {
    // At 2 a tick, 15 ticks of flight give a lead of 30, and 50 % to 150 % of that is 15 to 45.
    // The aim point is then 85 to 55 ahead, which means 67 to 75 degrees. Without any lead the
    // angle would be 63 and fail the lower bound.
    const float low = std::atan2(200.0f, 85.0f), high = std::atan2(200.0f, 55.0f);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        AiWorld world(k);
        // The generator is shared by the whole program; seeding it here makes each round
        // repeatable and independent of the tests run before.
        QRandom::shared().seed(seed);
        world.layTerrain("LLLL");
        ShooterObj* gun = world.machine("flak", at(300, -2.6f, 0));
        Enemy* flak = world.control(gun);
        AirplaneObj* player = world.player(at(400, -202.6f, 0));
        player->speed = at(-2, 0, 0);
        // The player has a speed but is not moved, so the geometry above stays exact. At 2 degrees
        // a tick even the steepest aim takes about 38 ticks, within the 60 allowed.
        for (int tick = 0; tick < 60 && !flak->m_shoot; ++tick) world.engine.stepEnemies();
        ASSERT_TRUE(flak->m_shoot) << "seed " << seed;
        EXPECT_GT(gun->angle(), low - 0.001f) << "seed " << seed;
        EXPECT_LT(gun->angle(), high + 0.001f) << "seed " << seed;
    }
}

TEST_P(EnemyTest, MortarNeverFiresBackward) {
    struct Case {
        float facing, dx;
        bool fires;
    };
    // Target and facing on the same side must fire, on opposite sides must not. The ally stands
    // 150 away each time, so distance plays no part.
    for (const Case& c : {Case{1, 150, true}, Case{1, -150, false}, Case{-1, -150, true}, Case{-1, 150, false}}) {
        AiWorld world(k);
        world.layTerrain("LLLL");
        ShooterObj* mortar = world.machine("mortar", at(400, -2.6f, 0), c.facing);
        Enemy* enemy = world.control(mortar);
        world.control(world.machine("ally_tank", at(400 + c.dx, -2.6f, 0)));
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << " target at " << c.dx);
        std::vector<ShotObj*> shots;
        std::vector<int> waits;
        for (int tick = 0; tick < 31; ++tick) {
            world.engine.stepEnemies();
            for (ShotObj* shot : world.queuedShots()) {
                if (shot->model()->name == "grenade") shots.push_back(shot);
            }
            world.engine.dropQueued();
            waits.push_back(enemy->waitTicks);
        }
        if (c.fires) {
            ASSERT_FALSE(shots.empty());
            // Lobbed high toward the target.
            EXPECT_GT(shots[0]->speed.x * c.dx, 0);
            EXPECT_LT(shots[0]->speed.y, -2);
        } else {
            EXPECT_TRUE(shots.empty());
            // Looks again every quarter second.
            EXPECT_EQ(waits[0], 15);
            EXPECT_EQ(waits[14], 1);
            EXPECT_EQ(waits[15], 15);
            EXPECT_EQ(waits[30], 15);
        }
    }
}

// At the shore a ship arrives (its group's arrival rule decides what that
// costs), sets its cargo down to fall from where it rode, and vanishes if its
// kind does, unless it is still a target to destroy.
TEST_P(EnemyTest, ShipAtTheShoreArrivesAndLandsItsCargo) {
    struct Case {
        const char* ship;
        bool target;
        bool vanishes;
    };
    for (const Case& c :
         {Case{"transport", false, true}, Case{"barge", false, false}, Case{"transport", true, false}}) {
        SCOPED_TRACE(testing::Message() << c.ship << (c.target ? " as a target" : ""));
        AiWorld world(k);
        world.layTerrain("SSL");
        ShooterObj* ship = world.machine(c.ship, at(380, 0, 0));
        // The destination lies beyond the 600 wide world, so an arrival can only come from meeting
        // the shore.
        Enemy* enemy = world.control(ship, 1000 * k, 1000 * k);
        // Makes the ship one of the mission's targets to destroy. Vanishing would take that target
        // away, so it has to stay.
        if (c.target) world.engine.objectives().m_destroyObjs = SkyfrayEngine::ObjSet{ship};
        ASSERT_EQ(ship->children().size(), 1u);
        Obj* tank = ship->children()[0];
        // One tick at sea must leave the cargo alone; it also starts the wait until the next
        // decision.
        enemy->onTick(world.engine);
        ASSERT_EQ(tank->parent(), ship) << "still at sea";

        // Puts the ship 1 past the shore at 400 by hand, as only its controller is ticked here.
        ship->m_pos.x = 401 * k;
        // Taken after the ship has been moved and before it unloads, so it is the spot where the
        // cargo rode at the shore.
        const PointF3 where = tank->pos();
        // The shore is looked for between decisions, every half second for
        // an unarmed ship.
        for (int tick = 0; tick < 31; ++tick) enemy->onTick(world.engine);
        EXPECT_EQ(tank->parent(), nullptr);
        EXPECT_TRUE(ship->children().empty());
        EXPECT_EQ(tank->pos(), where);
        EXPECT_EQ(world.engine.reached, std::vector<Obj*>{ship});
        EXPECT_TRUE(world.engine.removedTargets.empty()) << "unloading is no arrival rule";
        EXPECT_FALSE(enemy->hasTargetPosition());
        EXPECT_EQ(ship->isDead(), c.vanishes);
        // The cargo falls from where it rode.
        for (int tick = 0; tick < 30; ++tick) tank->onTick(world.engine);
        EXPECT_GT(tank->pos().y, where.y);
        world.engine.objectives().m_destroyObjs.reset();
    }
}

TEST_P(EnemyTest, SubmarineDivesWhenThePlayerIsNear) {
    struct Case {
        float playerDx;
        bool dives;
    };
    // The distance counts to both sides: 300 and 700 are near enough, 900 is not.
    for (const Case& c : {Case{300, true}, Case{-700, true}, Case{900, false}}) {
        AiWorld world(k);
        world.layTerrain("SSSSSSS");
        ShooterObj* sub = world.machine("sub", at(600, 30, 0));
        world.control(sub, 0, 1400 * k);
        world.player(at(600 + c.playerDx, -100, 0));
        world.engine.stepEnemies();
        int bubbles = 0;
        for (Obj* obj : world.engine.queued()) {
            if (obj->model()->name != "water_bubbles") continue;
            ++bubbles;
            // The bubbles appear at the surface, y = 0, straight above the submarine, which itself
            // is 30 deep.
            EXPECT_EQ(obj->pos(), at(600, 0, 0));
        }
        EXPECT_EQ(bubbles, c.dives ? 1 : 0) << c.playerDx;
        // Positive y is downward. The dive sets the speed at once, in the same tick in which the
        // single burst of bubbles is queued.
        EXPECT_FLOAT_EQ(sub->speed.y, c.dives ? 1.6f * k : 0) << c.playerDx;
    }
}

// A moving vehicle sits on a slope as the ground contact puts it: nose up
// climbing, nose down descending, whichever way it faces.
TEST_P(EnemyTest, MovingVehicleFollowsTheSlope) {
    struct Case {
        float x, facing;
        bool noseUp;
    };
    // The hill rises toward the right between 200 and 400 (reference pixels).
    for (const Case& c : {Case{300, 1, true}, Case{300, -1, false}}) {
        AiWorld world(k);
        world.layTerrain("LHL");
        ShooterObj* tank = world.machine("tank", at(c.x, -30, 0), c.facing);
        world.control(tank, 0, 600 * k);
        world.engine.stepEnemies();
        const float slope = std::fabs(world.engine.groundAngle(c.x * k, 10 * k));
        // On flat ground the angle would be 0 and the sign check below would pass whatever the
        // controller did.
        ASSERT_GT(slope, 0.1f);
        // The angle is relative to the facing, so nose up is positive both ways; the speed below
        // carries the facing in its sign instead.
        EXPECT_FLOAT_EQ(tank->angle(), c.noseUp ? slope : -slope) << "facing " << c.facing;
        EXPECT_FLOAT_EQ(tank->speed.x, 0.41666499f * k * c.facing);
    }
}

TEST_P(EnemyTest, ControllerOfADeadOrParkedMachineIsIdle) {
    AiWorld world(k);
    world.layTerrain("SSSS");
    world.player(at(300, -100, 0));
    ShooterObj* ship = world.machine("ship", at(250, 0, 0));
    Enemy* shipControl = world.control(ship, 0, 800 * k);
    // Dead before the first tick, with the player only 50 away to the side, so a living controller
    // would have had something to react to.
    ship->setHitpoints(0);
    AirplaneObj* parked = world.aircraft("airplane/fighter", at(400, -100, 0));
    // The last argument is 0 where flying aircraft elsewhere get 1; the aircraft stays without
    // power, and its controller must leave it alone.
    Enemy* planeControl = world.control(parked, -1, -1, 0);
    // A marker value: a controller that steered would overwrite the target angle, so finding 0.3
    // unchanged shows that it did not.
    parked->targetAngle = 0.3f;
    for (int tick = 0; tick < 30; ++tick) world.engine.stepEnemies();
    // The queue is not emptied during the 30 ticks, so a single shot or effect from either machine
    // would still be in it.
    EXPECT_TRUE(world.engine.queued().empty());
    EXPECT_EQ(ship->speed.x, 0);
    EXPECT_EQ(shipControl->m_target, nullptr);
    EXPECT_EQ(parked->acc, 0);
    EXPECT_EQ(parked->targetAngle, 0.3f);
    EXPECT_EQ(planeControl->m_target, nullptr);
}

}  // namespace
