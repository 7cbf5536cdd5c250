// Guns that stand on a fixed base and turn only their barrel: how they aim,
// how they are drawn, where their shots leave, and how they share their
// carrier's fate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/geometry/QMath.h"
#include "framework/geometry/QMatrix.h"
#include "game/ai/AiWorld.h"
#include "game/view/FrameMatrices.h"

namespace {

constexpr float DEG = QMath::DEG2RAD;

ShooterObj* barrelOf(ShooterObj* base) { return static_cast<ShooterObj*>(base->children().front()); }

// Ticks the controllers until a shot (of `weapon`, when given) is queued;
// the shot, or null.
ShotObj* tickUntilShot(AiWorld& world, int ticks, const std::function<void()>& eachTick = {},
                       const std::string& weapon = "") {
    for (int tick = 0; tick < ticks; ++tick) {
        world.engine.stepEnemies();
        if (eachTick) eachTick();
        for (ShotObj* shot : world.queuedShots()) {
            if (weapon.empty() || shot->model()->name == weapon) return shot;
        }
    }
    return nullptr;
}

// Where the drawing puts the muzzle: the barrel image's right edge, a quarter
// of its height below the pivot, under the matrix the scene draws it with.
PointF3 drawnMuzzle(ShooterObj& barrel) {
    const Obj::Pose pose = barrel.drawnPose();
    const PointF3 pivot = barrel.pos();
    QMatrix matrix;
    FrameMatrices::rotateAndScale(matrix, -pose.angle, pivot.x, pivot.y, pose.direction, 1, 1);
    const float w = static_cast<float>(barrel.model()->width()), h = static_cast<float>(barrel.model()->height());
    const QPointF muzzle = matrix.map(QPointF(pivot.x + w / 2, pivot.y + h / 4));
    return PointF3(muzzle.x, muzzle.y, pivot.z);
}

// Aimed all round the upper half, the base stays level and the barrel is
// never drawn upside down: past the vertical it is drawn turned over to the
// other side, and the shot leaves from the muzzle where it is drawn.
TEST(MountedGunTest, BarrelSwingsOverTheTopOfAFixedBase) {
    for (float facing : {1.0f, -1.0f}) {
        for (float elevation : {20.0f, 60.0f, 90.0f, 120.0f, 165.0f}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << ", target " << elevation << " degrees up");
            AiWorld world;
            world.layTerrain("LLLL");
            ShooterObj* base = world.machine("aa", PointF3(400, -2.6f, 0), facing);
            ShooterObj* barrel = barrelOf(base);
            world.control(barrel);
            const PointF3 pivot = barrel->pos();
            const PointF3 target(pivot.x + facing * 150 * std::cos(elevation * DEG),
                                 pivot.y - 150 * std::sin(elevation * DEG), 0);
            world.player(target);

            ShotObj* shot = tickUntilShot(world, 120, [&] { ASSERT_EQ(base->angle(), 0); });
            ASSERT_NE(shot, nullptr);
            EXPECT_NEAR(barrel->angle(), elevation * DEG, 1e-4f);
            const Obj::Pose pose = barrel->drawnPose();
            const bool over = elevation > 90;
            EXPECT_NEAR(pose.angle, (over ? 180 - elevation : elevation) * DEG, 1e-4f);
            EXPECT_EQ(pose.direction, over ? -facing : facing);
            const PointF3 muzzle = drawnMuzzle(*barrel);
            EXPECT_NEAR(shot->pos().x, muzzle.x, 1e-3f);
            EXPECT_NEAR(shot->pos().y, muzzle.y, 1e-3f);
            // ...and flies at the target, give or take the spread.
            const PointF3 toTarget = target.substracted(shot->pos());
            const float cosine = (shot->speed.x * toTarget.x + shot->speed.y * toTarget.y) /
                                 (QMath::length(shot->speed.x, shot->speed.y) * QMath::length(toTarget.x, toTarget.y));
            EXPECT_GT(cosine, std::cos(8 * DEG));
        }
    }
}

// A target outside the arc is followed to the arc's edge and never fired at;
// turning between two angles the barrel goes the way round the arc allows,
// even when the shorter way would swing it through the bottom.
TEST(MountedGunTest, BarrelStaysInsideItsArc) {
    struct Case {
        const char* gun;
        float start, target;  // degrees from ahead
        float rest;           // where the barrel ends, degrees
        bool fires;
        float low, high;  // the arc
    };
    for (const Case& c :
         {Case{"aa", 45, -30, 0, false, 0, 180}, Case{"aa", 135, 200, 180, false, 0, 180},
          Case{"deck_gun", 185, 5, 5, true, -10, 190}, Case{"deck_gun", -5, 175, 175, true, -10, 190}}) {
        SCOPED_TRACE(testing::Message() << c.gun << " from " << c.start << " to " << c.target);
        AiWorld world;
        world.layTerrain("LLLL");
        // Standing high above the land, so that a target below the gun is
        // still above the ground.
        ShooterObj* base = world.machine(c.gun, PointF3(400, -150, 0));
        ShooterObj* barrel = barrelOf(base);
        barrel->setAngle(QMath::normalizedAngle(c.start * DEG));
        world.control(barrel);
        const PointF3 pivot = barrel->pos();
        world.player(PointF3(pivot.x + 120 * std::cos(c.target * DEG), pivot.y - 120 * std::sin(c.target * DEG), 0));
        auto inside = [&](float a) {
            float d = QMath::normalizedAngle(a - (c.low + c.high) / 2 * DEG);
            return std::fabs(d) <= (c.high - c.low) / 2 * DEG + 1e-5f;
        };
        ShotObj* shot = tickUntilShot(world, 150, [&] { ASSERT_TRUE(inside(barrel->angle())) << barrel->angle(); });
        EXPECT_EQ(shot != nullptr, c.fires);
        EXPECT_NEAR(std::cos(barrel->angle()), std::cos(c.rest * DEG), 1e-4f);
        EXPECT_NEAR(std::sin(barrel->angle()), std::sin(c.rest * DEG), 1e-4f);
    }
}

// A mortar lobs upward only, facing either way: a target so close that the
// lob would go back over the top is left alone, one farther off is fired at.
TEST(MountedGunTest, MortarLobsOnlyWithinItsArc) {
    for (float facing : {1.0f, -1.0f}) {
        for (float dx : {12.0f, 150.0f}) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << ", target at " << dx);
            AiWorld world;
            world.layTerrain("LLLL");
            ShooterObj* tube = barrelOf(world.machine("emplaced_mortar", PointF3(400, -2.6f, 0), facing));
            Enemy* enemy = world.control(tube);
            world.control(world.machine("ally_tank", PointF3(400 + facing * dx, -2.6f, 0)));
            const bool far = dx > 100;
            ShotObj* shot = tickUntilShot(world, 40, {}, "grenade");
            EXPECT_EQ(shot != nullptr, far);
            if (far) {
                EXPECT_GE(tube->angle(), 35 * DEG);
                EXPECT_LE(tube->angle(), 90 * DEG);
                EXPECT_GT(shot->speed.x * facing, 0);
            } else {
                EXPECT_GT(enemy->waitTicks, 0);  // and looks again in a while
            }
        }
    }
}

// A barrel has no hitpoints of its own: shots meet the base's hit box, not
// the barrel's, and when the base is destroyed the barrel goes with it and
// falls silent.
TEST(MountedGunTest, BarrelSharesItsBasesFate) {
    AiWorld world;
    world.layTerrain("LLLL");
    ShooterObj* base = world.machine("aa", PointF3(400, -2.6f, 0));
    ShooterObj* barrel = barrelOf(base);
    world.control(base);
    world.control(barrel);
    WeaponModel* cannon = dynamic_cast<WeaponModel*>(world.engine.model("cannon"));
    ShotObj* atBarrel = ShotObj::create(cannon, barrel->pos(), PointF3::ZERO, 0, 10);
    ShotObj* atBase = ShotObj::create(cannon, base->pos(), PointF3::ZERO, 0, 10);
    EXPECT_EQ(world.engine.findHitObj(atBarrel), nullptr);
    EXPECT_EQ(world.engine.findHitObj(atBase), base);
    atBarrel->release();
    atBase->release();

    world.player(PointF3(500, -80, 0));
    ASSERT_NE(tickUntilShot(world, 120), nullptr);
    world.dropQueue();
    EXPECT_FALSE(barrel->isDead());
    base->setHitpoints(0);
    world.tick();
    world.dropQueue();
    EXPECT_TRUE(barrel->isDead());
    EXPECT_EQ(tickUntilShot(world, 120), nullptr);
}

// A gun mounted on a vehicle holds fire while the vehicle rides on a ship,
// and while the vehicle turns about; set down and running straight, it fires.
TEST(MountedGunTest, GunOnAVehicleHoldsFireWhileCarriedOrTurning) {
    AiWorld world;
    world.layTerrain("SSSS");
    ShooterObj* ferry = world.machine("jeep_ferry", PointF3(400, -2, 0));
    ShooterObj* jeep = barrelOf(ferry);
    ShooterObj* gun = barrelOf(jeep);
    world.control(gun);
    world.player(PointF3(460, -90, 0));
    EXPECT_EQ(tickUntilShot(world, 120), nullptr) << "aboard the ferry";
    world.dropQueue();

    const PointF3 landed = jeep->pos();
    jeep->setParent(nullptr);
    jeep->setPos(landed);
    jeep->setTargetDirection(-1);
    EXPECT_EQ(tickUntilShot(world, 120), nullptr) << "turning about";
    world.dropQueue();
    jeep->setDirection(-1);
    EXPECT_NE(tickUntilShot(world, 120), nullptr) << "set down";
}

}  // namespace
