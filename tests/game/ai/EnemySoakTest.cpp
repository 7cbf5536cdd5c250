// A minute of battle: twenty enemy aircraft, twenty ships and twenty guns,
// a few friends, against a player who flies a fixed pattern, keeps shooting
// and cannot be shot down. Nothing may crash, no position may become NaN, and no aircraft
// may be under the ground or the sea bed and still be flying.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "game/ai/AiWorld.h"

namespace {

bool finite(const PointF3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

class Battle {
public:
    // Land from 0 to 1600 with a hill, sea from 1600 to 4400, land again.
    static constexpr float SEA_FROM = 1600, SEA_TO = 4400, WIDTH = 6000;

    Battle() {
        world.layTerrain("LLHLLLLL" + std::string(14, 'S') + "LLLLHLLL");
        const char* guns[] = {"flak", "gun", "mortar", "fast_flak"};
        for (int i = 0; i < 20; ++i) {
            const float x = i < 10 ? 100 + i * 140.0f : SEA_TO + 100 + (i - 10) * 140.0f;
            ShooterObj* gun =
                world.machine(guns[i % 4], PointF3(x, world.engine.groundHeight(x) - 3, 0), i < 10 ? 1 : -1);
            world.control(gun);
        }
        const char* ships[] = {"ship", "sub", "transport", "barge"};
        for (int i = 0; i < 20; ++i) {
            const float x = SEA_FROM + 100 + i * 130.0f;
            const bool sub = i % 4 == 1;
            ShooterObj* ship = world.machine(ships[i % 4], PointF3(x, sub ? 40.0f : 0.0f, 0), i % 2 ? 1 : -1);
            // Transports head for the far shore; the others patrol.
            if (i % 4 == 2) {
                world.control(ship, SEA_TO + 200, SEA_TO + 200);
            } else {
                world.control(ship, x - 300, x + 300);
            }
        }
        for (int i = 0; i < 20; ++i) {
            const float x = 300 + i * 270.0f, facing = i % 2 ? 1.0f : -1.0f;
            AirplaneObj* plane = world.aircraft(i % 5 == 4 ? "airplane/bomber" : "airplane/fighter",
                                                PointF3(x, -200 - (i % 7) * 50.0f, float(i % 3)), facing);
            plane->speed = PointF3(16 * facing, 0, 0);
            world.control(plane, 200, WIDTH - 200, 1);
        }
        // Two of them have ditched in the sea with the engine still running.
        for (int i = 0; i < 2; ++i) {
            AirplaneObj* ditched = world.aircraft("airplane/fighter", PointF3(2500 + i * 800.0f, 30, 0));
            ditched->speed = PointF3(10, 1, 0);
            world.control(ditched, 200, WIDTH - 200, 1);
        }
        for (int i = 0; i < 4; ++i) {
            AirplaneObj* ally = world.aircraft("airplane/ally", PointF3(1000 + i * 1200.0f, -400, 0));
            ally->speed = PointF3(16, 0, 0);
            world.control(ally, 200, WIDTH - 200, 1);
            world.control(world.machine("ally_tank", PointF3(200 + i * 300.0f, -3, 0)), 100, 1500);
        }
        player = world.player(PointF3(800, -300, 0));
        player->speed = PointF3(16, 0, 0);
    }

    // The player's side of a tick: full throttle, a gentle wave in height,
    // a turn about every ten seconds and the trigger held half the time. It
    // cannot be shot down, so that the enemies keep after it all minute.
    void fly(int tick) {
        player->setHitpoints(player->model()->hitpoints);
        player->setAccelerate(world.engine, 1);
        const float wantedY = -300 + 150 * std::sin(tick * 0.01f);
        player->targetAngle = std::clamp((player->pos().y - wantedY) * -0.005f, -0.5f, 0.5f);
        if (tick % 600 == 599) player->setTargetDirection(-player->targetDirection());
        for (Weapon& weapon : player->weapons) weapon.onTick(world.engine, tick % 120 < 60, 0);
    }

    AiWorld world;
    AirplaneObj* player;
};

TEST(EnemySoakTest, AMinuteOfBattleLeavesNothingImpossible) {
    Battle battle;
    TestEngine& engine = battle.world.engine;
    ASSERT_EQ(engine.enemies().size(), 70u);
    int shots = 0;
    std::map<Enemy*, bool> underWater;
    for (int tick = 0; tick < 60 * 60; ++tick) {
        battle.fly(tick);
        engine.stepEnemies();
        for (Obj* obj : engine.queued()) shots += obj->isShot();
        engine.stepObjects();

        for (Obj* obj : engine.objs()) {
            ASSERT_TRUE(finite(obj->pos())) << obj->model()->name << " at tick " << tick;
            if (MoveObj* moving = obj->asMoveObj()) {
                ASSERT_TRUE(finite(moving->speed)) << obj->model()->name << " at tick " << tick;
            }
        }
        for (Enemy* enemy : engine.enemies()) {
            auto* air = dynamic_cast<AirEnemy*>(enemy);
            if (!air) continue;
            const PointF3 p = air->obj()->pos();
            // The engine dies on the first tick that starts under water.
            const bool wasUnderWater = underWater[air];
            underWater[air] = p.y > 0;
            if (air->isDead()) continue;
            ASSERT_LE(p.y, engine.groundHeight(p.x) + 1)
                << air->obj()->model()->name << " flies under the ground at tick " << tick;
            ASSERT_FALSE(wasUnderWater && p.y > 0)
                << air->obj()->model()->name << " flies under water at tick " << tick;
        }
    }
    // The battle was fought, not idled through.
    EXPECT_GT(shots, 500);
    int dead = 0;
    for (Enemy* enemy : engine.enemies()) dead += enemy->isDead();
    EXPECT_GT(dead, 0);
}

}  // namespace
