#include "game/objects/Weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/ShotBlast.h"
#include "game/objects/ShotObj.h"
#include "game/world/WorldFixtures.h"

namespace {

// Shots' speeds, gravity and ranges grow with the world scale: every test runs
// on the reference screen's world and on that of a 1280 x 720 screen (scale
// 2), with positions and speeds given in reference pixels.
class WeaponTest : public WorldTest, public testing::WithParamInterface<float> {
protected:
    WeaponTest() : WorldTest(GetParam()) {
        for (const char* name :
             {"obj/ship/boat.png", "obj/airplane/zero.png", "obj/explosion.png", "obj/smoke.png", "obj/pressure.png",
              "obj/burn.png", "obj/dust.png", "obj/water_wave.png", "obj/flash.png", "obj/gun.png", "obj/bomb.png",
              "obj/torpedo.png", "obj/flak.png", "obj/grenade.png", "obj/rocket.png", "obj/tank.png", "obj/limited.png",
              "obj/empty.png"}) {
            images.sizes[name] = {40, 20};
        }
        readModels(R"(<objs>
<object>explosion</object><object>smoke</object><object>pressure</object><object>burn</object>
<object>dust</object><object>water_wave</object><object time="0.1">flash</object>
<object type="enemy:surface float" hitpoints="10">ship/boat</object>
<object hitpoints="10" weight="1" hitsize="20 10">tank</object>
<object type="friend:air:surface" hitpoints="10" speed="1" hitsize="20 10">airplane/zero</object>
</objs>)",
                   R"(<weapons>
<weapon speed="4" time="1" damage="2" fire="flash">gun</weapon>
<weapon ammo="3" speed="4" time="1" reload="0.05">limited</weapon>
<weapon ammo="0" speed="4">empty</weapon>
<weapon explosion="3" range="20" damage="20" time="5">bomb</weapon>
<weapon type="x float" speed="1" acceleration="0.001" explosion="2" range="20" damage="20" time="20">torpedo</weapon>
<weapon speed="5" gravity="0" explosion="4" range="40" damage="5" time="5" trigger="proximity">flak</weapon>
<weapon speed="5">grenade</weapon>
<weapon speed="4" acceleration="0.001" explosion="2" range="20" damage="5" time="5">rocket</weapon>
</weapons>)");
        layTerrain("LLLSSS");
    }
    WeaponModel* weapon(const char* id) { return dynamic_cast<WeaponModel*>(engine.model(id)); }
    ShooterObj* carrier() {
        return static_cast<ShooterObj*>(
            ShooterObj::create(engine.model("ship/boat"), at(300, -2.6f), PointF3::ZERO, 0));
    }
    std::vector<ShotObj*> shots() {
        std::vector<ShotObj*> found;
        for (Obj* obj : engine.queued()) {
            if (obj->isShot()) found.push_back(static_cast<ShotObj*>(obj));
        }
        return found;
    }
    // A shot at p with velocity s, both in reference pixels.
    ShotObj* shot(const char* id, PointF3 p, PointF3 s, int ticks = 100) {
        return ShotObj::create(weapon(id), p.multiplied(k), s.multiplied(k), 0, ticks);
    }
    PointF3 at(float x, float y) const { return PointF3(x * k, y * k, 0); }

    const float k = GetParam();
};

INSTANTIATE_TEST_SUITE_P(Scales, WeaponTest, testing::Values(1.0f, 2.0f));

TEST_P(WeaponTest, ReloadAndAmmunition) {
    struct Case {
        const char* weapon;
        std::vector<int> firingTicks;
    };
    const Case cases[] = {
        {"gun", {0, 2, 4, 6, 8}},  // reload 1: the tick after a shot only counts down
        {"limited", {0, 4, 8}},    // three shots, 3 ticks apart
        {"empty", {}},
    };
    for (const Case& c : cases) {
        ShooterObj* ship = carrier();
        Weapon w(weapon(c.weapon), ship);
        std::vector<int> fired;
        for (int tick = 0; tick < 10; ++tick) {
            engine.dropQueued();
            w.onTick(engine, true, 0);
            if (!shots().empty()) fired.push_back(tick);
        }
        EXPECT_EQ(fired, c.firingTicks) << c.weapon;
    }
}

TEST_P(WeaponTest, ShotLeavesTheMuzzleWithFlash) {
    ShooterObj* ship = carrier();
    ship->speed = at(1, 0);
    Weapon w(weapon("gun"), ship);
    w.onTick(engine, true, 0);
    ASSERT_EQ(shots().size(), 1u);
    ShotObj* s = shots()[0];
    EXPECT_FLOAT_EQ(s->pos().x, (300 + 10) * k);  // half the carrier's width ahead
    EXPECT_FLOAT_EQ(s->pos().y, (-2.6f + 2.5f) * k);
    EXPECT_FLOAT_EQ(s->speed.x, 5 * k);
    EXPECT_EQ(s->ticks, 60);
    EXPECT_EQ(countOf("flash"), 0);
    engine.objects().joinWaiting();
    EXPECT_EQ(countOf("flash"), 1);

    engine.dropQueued();
    w.ticks = 0;
    w.onTick(engine, true, 2.0f);  // past the vertical: backward over the top
    s = shots()[0];
    EXPECT_FLOAT_EQ(s->angle(), QMath::PI - 2.0f);
    EXPECT_EQ(s->direction(), -1);
    EXPECT_LT(s->speed.x, 0);
}

TEST_P(WeaponTest, ShotsEndAtTheWaterSurface) {
    ShotObj* bullet = shot("gun", PointF3(700, 1, 0), PointF3(4, 1, 0));
    EXPECT_TRUE(bullet->onTick(engine));
    EXPECT_FLOAT_EQ(bullet->hitpoints(), 0);
    ShotObj* bomb = shot("bomb", PointF3(700, 1, 0), PointF3(0, 3, 0));
    EXPECT_TRUE(bomb->onTick(engine));
    EXPECT_FLOAT_EQ(bomb->hitpoints(), -1);  // exploded at the water line
    engine.objects().joinWaiting();
    EXPECT_EQ(countOf("explosion"), 1);
    EXPECT_EQ(countOf("pressure"), 3);
    EXPECT_TRUE(bomb->onHit(engine, nullptr, 1));  // an exploded shot is finished by any later hit
    engine.objects().joinWaiting();
    EXPECT_EQ(countOf("explosion"), 1);
}

TEST_P(WeaponTest, TorpedoRules) {
    struct Case {
        float x, fallSpeed;
        bool finished;
    };
    const Case cases[] = {
        {700, 1, false},     // a gentle entry runs on in the water
        {700, 2.4f, false},  // just under the limit of 2.5 reference pixels a tick
        {700, 2.6f, true},   // too steep: explodes on entry
        {300, 1, true},      // over land there is no water depth
    };
    for (const Case& c : cases) {
        ShotObj* torpedo = shot("torpedo", PointF3(c.x, 1, 0), PointF3(2, c.fallSpeed, 0));
        EXPECT_EQ(torpedo->onTick(engine), c.finished) << c.x << " " << c.fallSpeed;
    }
    ShotObj* above = shot("torpedo", PointF3(700, -50, 0), PointF3(2, 0, 0));
    EXPECT_FLOAT_EQ(above->damage(), 0.2f * 20);  // weak above the water
}

TEST_P(WeaponTest, ProximityShellBurstsWhenItStartsMovingAway) {
    AirplaneObj* player = AirplaneObj::create(engine.model("airplane/zero"), at(300, -300), 0);
    engine.setPlayer(player);
    for (auto [missBy, bursts] : {std::pair{20.0f, true}, {80.0f, false}}) {
        ShotObj* shell = shot("flak", PointF3(250, -300 + missBy, 0), PointF3(5, 0, 0));
        int burstTick = -1;
        for (int tick = 0; tick < 20 && burstTick < 0; ++tick) {
            if (shell->onTick(engine)) burstTick = tick;
        }
        EXPECT_EQ(burstTick >= 0, bursts) << missBy;
        if (bursts) {
            // Drag slows it: x 297.3 on tick 10, 301.8 (nearest) on 11, 306.2 on 12.
            EXPECT_EQ(burstTick, 12);
            EXPECT_FLOAT_EQ(shell->hitpoints(), -1);
        }
    }
    engine.setPlayer(nullptr);
}

// A shot hits whatever it falls into, except that a bomb falls through
// aircraft: only a bomb, not a rocket that explodes too.
TEST_P(WeaponTest, BombsFallThroughAircraft) {
    struct Case {
        const char* weapon;
        const char* target;
        bool hit;
    };
    const Case cases[] = {
        {"bomb", "airplane/zero", false},
        {"bomb", "tank", true},
        {"rocket", "airplane/zero", true},
        {"gun", "airplane/zero", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weapon << " on " << c.target);
        Model* kind = engine.model(c.target);
        HitObj* target =
            static_cast<HitObj*>(std::string(c.target) == "tank" ? HitObj::create(kind, at(500, -200), PointF3::ZERO, 0)
                                                                 : AirplaneObj::create(kind, at(500, -200), 0));
        ShotObj* falling = shot(c.weapon, PointF3(500, -220, 0), PointF3(0, 3, 0));
        for (Obj* obj : {static_cast<Obj*>(target), static_cast<Obj*>(falling)}) engine.appendObj(obj);
        engine.objects().joinWaiting();
        step(20);
        EXPECT_EQ(target->hitpoints() < kind->hitpoints, c.hit);
        if (!c.hit) {
            EXPECT_GT(falling->pos().y, target->pos().y + 20 * k) << "it fell on past the target";
            engine.removeObj(falling);
        }
        engine.removeObj(target);
    }
}

TEST_P(WeaponTest, LobbedShotSolution) {
    WeaponModel* grenade = weapon("grenade");
    EXPECT_EQ(grenade->getShootingAngle(engine, 100000, 0), 0);  // out of reach
    float close = grenade->getShootingAngle(engine, 1, 0);
    EXPECT_GT(close, 1.4835298f);
    EXPECT_LT(close, QMath::PI);
    const float farthest = grenade->getFlyingDistance(engine, 0.7853982f, 0);
    for (float dist : {0.3f * farthest, 0.6f * farthest, 0.9f * farthest}) {
        float angle = grenade->getShootingAngle(engine, dist, 0);
        ASSERT_GT(angle, 0.7853982f) << dist;  // the high lob
        EXPECT_NEAR(grenade->getFlyingDistance(engine, angle, 0), dist, 0.05f * dist);
    }
    EXPECT_EQ(grenade->getFlyingDistance(engine, 0.5f, -10), 0);  // target above the muzzle
    EXPECT_EQ(weapon("gun")->isBallistic(), false);
    EXPECT_EQ(grenade->isBallistic(), true);
}

// The aim of a lobbed shot is only as good as its prediction of the flight:
// a grenade fired at the solved angle comes down within a twentieth of the
// distance it was aimed at. A prediction that left out the air's drag would
// send it a third short.
TEST_P(WeaponTest, ALobbedShotLandsWhereItWasAimed) {
    WeaponModel* grenade = weapon("grenade");
    const PointF3 muzzle = at(100, -300);
    for (float dist : {60 * k, 100 * k, 140 * k}) {
        const float angle = grenade->getShootingAngle(engine, dist, 0);
        ASSERT_GT(angle, 0) << dist;
        const PointF3 launch(std::cos(angle) * grenade->speed, -std::sin(angle) * grenade->speed, 0);
        ShotObj* lob = ShotObj::create(grenade, muzzle, launch, 0, 1000);
        lob->setAngle(angle);
        for (int tick = 0; tick < 1000 && !(lob->pos().y > muzzle.y); ++tick) lob->onTick(engine);
        EXPECT_NEAR(lob->pos().x - muzzle.x, dist, 0.05f * dist) << "aimed at " << dist;
    }
}

TEST_P(WeaponTest, BlastReachStopsAtTheTerrainEnd) {
    struct Case {
        float bombX, targetX;
        bool hit;
    };
    const Case cases[] = {
        {195, 205, false},  // the left neighbour is off the terrain: block 1 is never searched
        {205, 195, true},
        {405, 470, false},  // beyond the range
    };
    for (const Case& c : cases) {
        HitObj* target =
            static_cast<HitObj*>(HitObj::create(engine.model("tank"), at(c.targetX, -2.6f), PointF3::ZERO, 0));
        engine.appendObj(target);
        engine.objects().joinWaiting();
        ShotObj* bomb = shot("bomb", PointF3(c.bombX, -3, 0), PointF3(0, 1, 0));
        bomb->setHitpoints(0);
        EXPECT_TRUE(shotBlast::explode(*weapon("bomb"), *bomb, engine));
        EXPECT_EQ(target->hitpoints() < 10, c.hit) << c.bombX;
        EXPECT_EQ(target->speed.x != 0, c.hit) << c.bombX;  // pushed away
        engine.removeObj(target);
    }
}

TEST_P(WeaponTest, OpacityAndDamageOverLife) {
    struct Case {
        const char* weapon;
        int ticks;
        float alpha, damage;
    };
    const Case cases[] = {
        {"gun", 60, 1, 2},
        {"gun", 10, 10 * 4 / 60.0f, 2 * 20 / 60.0f},  // fades in its last quarter
        {"bomb", 10, 1, 20 * 20 / 300.0f},            // explosive shots do not fade, but lose force likewise
    };
    for (const Case& c : cases) {
        ShotObj* s = shot(c.weapon, PointF3(100, -100, 0), PointF3(1, 0, 0), c.ticks);
        DrawModifiers mods;
        s->drawModifiers(mods);
        EXPECT_FLOAT_EQ(mods.alpha, c.alpha) << c.weapon << " " << c.ticks;
        EXPECT_FLOAT_EQ(s->damage(), c.damage) << c.weapon << " " << c.ticks;
    }
}

}  // namespace
