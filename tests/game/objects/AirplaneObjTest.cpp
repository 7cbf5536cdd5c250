#include "game/objects/AirplaneObj.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/models/WeaponModel.h"
#include "game/world/WorldFixtures.h"

namespace {

constexpr float PITCH_STEP = 0.3f * 0.061086524f;  // at 3 x scale and faster

// The flight model's lengths and speeds grow with the world scale: every test
// runs on the reference screen's world and on that of a 1280 x 720 screen
// (scale 2), with positions and speeds given in reference pixels.
class AirplaneObjTest : public WorldTest, public testing::WithParamInterface<float> {
protected:
    AirplaneObjTest() : WorldTest(GetParam()) {
        images.sizes["obj/airplane/zero.png"] = {40, 20};
        images.sizes["obj/airplane/zero.1.png"] = {10, 20};  // head-on
        images.sizes["obj/airplane/zero.2.png"] = {4, 20};   // propeller
        images.sizes["obj/airplane/zero.3.png"] = {20, 12};  // undercarriage
        images.sizes["obj/tank.png"] = {40, 20};
        images.sizes["obj/gun.png"] = {4, 4};
        images.sizes["obj/blow.png"] = {8, 8};
        images.sizes["obj/explosion.png"] = {8, 8};
        readModels(R"(<objs>
<object type="friend:air" hitpoints="10" speed="0.2" fuel="10" capacity="2">airplane/zero</object>
<object type="enemy:surface" hitpoints="10" fuel="1">tank</object>
<object gravity="0.2">blow</object>
<object gravity="0" type="disappear">explosion</object>
</objs>)",
                   R"(<weapons><weapon ammo="5" speed="4">gun</weapon>
<weapon ammo="2" explosion="3" range="20">bomb</weapon></weapons>)");
        layTerrain("LLLLLL");
        model = engine.model("airplane/zero");
    }
    // An aircraft at p with velocity s, both in reference pixels.
    AirplaneObj* plane(PointF3 p, PointF3 s = PointF3::ZERO) {
        AirplaneObj* obj = AirplaneObj::create(model, p.multiplied(k), 0);
        obj->speed = s.multiplied(k);
        return obj;
    }

    const float k = GetParam();
    Model* model = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Scales, AirplaneObjTest, testing::Values(1.0f, 2.0f));

TEST_P(AirplaneObjTest, ThrustFollowsFuelDamageAndWater) {
    struct Case {
        float y, fuel, hitpoints, acc;
    };
    const Case cases[] = {
        {-100, 0, 10, 0.015f},  // gliding power only
        {-100, 5, 10, 0.015f + 0.06f * 0.65f * 2},
        {-100, 5, 0, 0.015f + 0.06f * 0.4f},  // burning: much less power
        {-100, 5, -10, 0},                    // a finished wreck
        {5, 5, 10, 0.06f * 0.65f * 2},        // no gliding term under water
    };
    for (const Case& c : cases) {
        AirplaneObj* obj = plane(PointF3(100, c.y, 0));
        obj->fuel = c.fuel;
        obj->m_hitpoints = c.hitpoints;
        obj->setAccelerate(engine, 1);
        EXPECT_FLOAT_EQ(obj->acc, c.acc) << c.y << " " << c.fuel << " " << c.hitpoints;
    }
}

// An aircraft burns its thrust setting each tick, any other machine one
// tick's worth; an empty, an unlimited or a dead machine's tank stays as it is.
TEST_P(AirplaneObjTest, FuelBurnsWithTheThrustSetting) {
    struct Case {
        const char* name;
        const char* model;
        float setting, fuel, hitpoints, fuelAfter;
    };
    const Case cases[] = {
        {"full thrust", "airplane/zero", 1, 10, 10, 9},
        {"braking", "airplane/zero", 0.6f, 10, 10, 9.4f},
        {"the last drop", "airplane/zero", 1, 0.25f, 10, 0},
        {"empty", "airplane/zero", 1, 0, 10, 0},
        {"unlimited", "airplane/zero", 1, -1, 10, -1},
        {"burning", "airplane/zero", 1, 10, 0, 10},
        {"a vehicle", "tank", 0, 10, 10, 9},
    };
    for (const Case& c : cases) {
        Model* kind = engine.model(c.model);
        ShooterObj* obj =
            kind->name == "tank"
                ? static_cast<ShooterObj*>(ShooterObj::create(kind, PointF3(100, -100, 0), PointF3::ZERO, 0))
                : plane(PointF3(100, -100, 0), PointF3(3, 0, 0));
        obj->fuel = c.fuel;
        obj->m_hitpoints = c.hitpoints;
        if (obj->isAirplane()) static_cast<AirplaneObj*>(obj)->setAccelerate(engine, c.setting);
        obj->onTick(engine);
        EXPECT_FLOAT_EQ(obj->fuel, c.fuelAfter) << c.name;
    }
}

// Lowered wheels carry the aircraft: it rests their height above the ground,
// and half-lowered wheels half that.
TEST_P(AirplaneObjTest, TheUndercarriageLiftsTheAircraftOffTheGround) {
    const float wheels = engine.model("airplane/zero")->getImage(3, false)->height;
    ASSERT_GT(wheels, 0);
    auto restingY = [&](float tyres) {
        AirplaneObj* obj = plane(PointF3(100, -5, 0));
        obj->m_tyresDown = tyres;
        engine.appendObj(obj);
        engine.objects().joinWaiting();
        step(60);
        const float y = obj->pos().y;
        engine.removeObj(obj);
        return y;
    };
    const float up = restingY(0);
    EXPECT_NEAR(up, engine.groundHeight(100 * k) - model->baseHeight, 0.01f);
    EXPECT_NEAR(restingY(1), up - wheels, 0.01f);
    EXPECT_NEAR(restingY(0.5f), up - wheels / 2, 0.01f);
}

TEST_P(AirplaneObjTest, StallBetweenOnceAndFiveTimesTheCruiseSpeed) {
    const float lo = 0.2f * 0.83333f * 0.83333f;
    const float hi = 5 * lo;
    struct Case {
        float airspeed, stall;
    };
    for (const Case& c : {Case{0.9f * lo, 1}, Case{1.1f * hi, 0}, Case{(lo + hi) / 2, 0.5f}}) {
        EXPECT_NEAR(plane(PointF3(100, -100, 0), PointF3(c.airspeed, 0, 0))->getStall(), c.stall, 1e-5);
        // only the speed along the nose counts
        EXPECT_EQ(plane(PointF3(100, -100, 0), PointF3(0, c.airspeed, 0))->getStall(), 1);
    }
}

TEST_P(AirplaneObjTest, PitchRateIsLimitedAndScalesWithSpeed) {
    for (auto [speed, step] : {std::pair{3.0f, PITCH_STEP}, {6.0f, PITCH_STEP}, {1.5f, PITCH_STEP / 2}}) {
        AirplaneObj* obj = plane(PointF3(100, -200, 0), PointF3(speed, 0, 0));
        obj->targetAngle = -1;  // steer the nose up hard
        obj->onTick(engine);
        EXPECT_NEAR(obj->m_angle, step, 1e-6) << speed;
    }
}

TEST_P(AirplaneObjTest, AboveTheCeilingTheNoseIsPushedDown) {
    const float H = engine.worldHeight();
    struct Case {
        float y, angle;
    };
    const Case cases[] = {
        {-H + 10, 0},
        {-H - 1, 0.3f * (-0.3926991f + 0.3926991f / 1.02f)},
        {-H - 1000, -PITCH_STEP},  // target far beyond the rate limit
    };
    for (const Case& c : cases) {
        AirplaneObj* obj = plane(PointF3(100, 0, 0), PointF3(3, 0, 0));
        obj->m_pos.y = c.y;  // in world pixels: the push grows by the pixel
        obj->onTick(engine);
        EXPECT_NEAR(obj->m_angle, c.angle, 1e-6) << c.y;
    }
}

TEST_P(AirplaneObjTest, GroundImpactDependsOnTheContactAngleAndWheels) {
    struct Case {
        PointF3 speed;
        float tyres, hitpoints;
    };
    const Case cases[] = {
        {{1.5f, 1.5f, 0}, 0, 4},       // impact 18 with the wheels up
        {{1.5f, 1.5f, 0}, 1, 9.625f},  // impact 6.75 with them down
        {{0, 9, 0}, 0, -10},           // straight down: impact 324, the plane is finished
        {{1, 5, 0}, 1, -6.5f},         // a steep dive hits with its whole speed: impact 39
        {{0, 1, 0}, 1, 10},            // settling straight down slowly: below the threshold
        {{5, 0.2f, 0}, 1, 10},         // a flat touchdown on the wheels
        {{1, 1, 0}, 1, 10},            // below the threshold
    };
    for (const Case& c : cases) {
        AirplaneObj* obj = plane(PointF3(100, -2.6f, 0), c.speed);
        obj->m_tyresDown = c.tyres;
        obj->onHit(engine, nullptr, 1);
        EXPECT_NEAR(obj->hitpoints(), c.hitpoints, 1e-4) << c.speed.x << "," << c.speed.y << " " << c.tyres;
    }
    AirplaneObj* wreck = plane(PointF3(100, -2.6f, 0), PointF3(0, 1, 0));
    wreck->setHitpoints(-1);
    wreck->onHit(engine, nullptr, 1);
    EXPECT_FLOAT_EQ(wreck->hitpoints(), -10);  // a crashing wreck is finished at once
}

TEST_P(AirplaneObjTest, TurningAboutIsGradual) {
    AirplaneObj* obj = plane(PointF3(100, -200, 0));
    obj->setTargetDirection(-1);
    obj->turn(engine);
    EXPECT_FLOAT_EQ(obj->m_direction, 1 - 0.2f * 0.83333f * 0.03f);
    EXPECT_TRUE(obj->isTurning());
    for (int i = 0; i < 500; ++i) obj->turn(engine);
    EXPECT_EQ(obj->m_direction, -1);
}

TEST_P(AirplaneObjTest, ReloadRearmsRepairsAndRefuels) {
    AirplaneObj* obj = plane(PointF3(100, -200, 0));
    std::vector<WeaponModel*> weapons;
    for (const char* id : {"gun", "bomb"}) weapons.push_back(dynamic_cast<WeaponModel*>(engine.model(id)));
    obj->appendWeapons(weapons);
    ASSERT_EQ(obj->weapons.size(), 1u);  // a pure fighter carries no bombs
    obj->weapons[0].ammo = 0;
    obj->m_hitpoints = 9;
    EXPECT_TRUE(obj->reload(0));
    EXPECT_EQ(obj->weapons[0].ammo, 10);  // capacity 2
    EXPECT_TRUE(obj->reload(0.5f));       // hitpoints full, the tank not yet
    EXPECT_FLOAT_EQ(obj->hitpoints(), 10);
    EXPECT_FLOAT_EQ(obj->fuel, 350);
    EXPECT_FALSE(obj->reload(1));
    EXPECT_FLOAT_EQ(obj->fuel, 600);
}

// A burning wreck that reaches the ground blows up there, once, and comes to
// rest within a short slide, rather than skidding on.
TEST_P(AirplaneObjTest, AWreckBlowsUpWhereItCrashesAndComesToRest) {
    AirplaneObj* wreck = plane(PointF3(100, -30, 0), PointF3(6, 2, 0));  // 30 above the land
    wreck->m_hitpoints = -1;
    engine.appendObj(wreck);
    engine.objects().joinWaiting();
    float crashX = -1;
    int pieces = 0;
    for (int tick = 0; tick < 240; ++tick) {
        step();
        if (crashX < 0 && wreck->hitpoints() <= -10) crashX = wreck->pos().x;
        pieces = std::max(pieces, countOf("blow"));
    }
    ASSERT_GE(crashX, 0) << "it reached the ground";
    EXPECT_GT(pieces, 0) << "no explosion";
    EXPECT_LT(wreck->pos().x - crashX, 60 * k) << "slid on";
    EXPECT_LT(std::fabs(wreck->speed.x), 0.05f * k);
    // Lying on the ground, the finished wreck does not blow up again each tick.
    EXPECT_EQ(std::count(engine.sounds.begin(), engine.sounds.end(), "explosion"), 1);
}

}  // namespace

// Wheels roll over grass: a plane at full thrust speeds up there nearly as on
// a runway, so it can take off again from open ground, while a plane on its
// belly is braked by the grass's grip.
class RollingOnGrassTest : public WorldTest, public testing::WithParamInterface<float> {
protected:
    RollingOnGrassTest() : WorldTest(GetParam()) {
        images.sizes["obj/airplane/zero.png"] = {40, 20};
        images.sizes["obj/airplane/zero.3.png"] = {20, 12};  // undercarriage
        readModels(
            R"(<objs><object type="friend:air" hitpoints="10" speed="2" fuel="1000">airplane/zero</object></objs>)", "",
            R"(<grounds>
<surface traction="1">concrete</surface>
<surface traction="0.9">grass</surface>
<ground surface="concrete" heights="0,0">runway.png</ground>
<ground surface="grass" heights="0,0">grass.png</ground>
</grounds>)");
        // A runway of six tiles, then six of grass.
        for (const char* tile : {"runway.png", "grass.png"}) {
            for (int i = 0; i < 6; ++i)
                engine.terrain().groundBlocks().appendBlock(engine.groundCatalogue().find(tile));
        }
    }
    // The speed after rolling from rest at full thrust for two seconds, on
    // the runway or on the grass.
    float speedAfterRolling(bool grass, float tyres) {
        const float x = (grass ? 6 * TILE_WIDTH + 100 : 100) * k;
        AirplaneObj* obj = AirplaneObj::create(engine.model("airplane/zero"), PointF3(x, -20 * k, 0), 0);
        obj->fuel = 1000;
        obj->m_tyresDown = tyres;
        engine.appendObj(obj);
        engine.objects().joinWaiting();
        for (int tick = 0; tick < 120; ++tick) {
            obj->setAccelerate(engine, 1);
            step();
        }
        return obj->speed.x / k;
    }
    const float k = GetParam();
};

INSTANTIATE_TEST_SUITE_P(Scales, RollingOnGrassTest, testing::Values(1.0f, 2.0f));

TEST_P(RollingOnGrassTest, WheelsRollOnGrassNearlyAsOnTheRunway) {
    const float runway = speedAfterRolling(false, 1);
    ASSERT_GT(runway, 1);
    EXPECT_GT(speedAfterRolling(true, 1), 0.8f * runway);
}

TEST_P(RollingOnGrassTest, APlaneOnItsBellyIsBrakedByTheGrass) {
    const float runway = speedAfterRolling(false, 1);
    EXPECT_LT(speedAfterRolling(true, 0), 0.5f * runway);
}
