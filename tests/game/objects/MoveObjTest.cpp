#include "game/objects/MoveObj.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/objects/HitObj.h"
#include "game/world/WorldFixtures.h"

namespace {

// Images load at half size: a 40 x 20 image is 20 x 10 in the world, so its
// base height is 2.5. Motion's lengths and speeds grow with the world scale:
// every test runs on the reference screen's world and on that of a 1280 x 720
// screen (scale 2), with positions and speeds given in reference pixels.
class MoveObjTest : public WorldTest, public testing::WithParamInterface<float> {
protected:
    MoveObjTest() : WorldTest(GetParam()) {
        for (const char* name : {"obj/box.png", "obj/tank.png", "obj/tank.1.png", "obj/buoy.png", "obj/splash.png",
                                 "obj/spray.png", "obj/chip.png"}) {
            images.sizes[name] = {40, 20};
        }
        readModels(R"(<objs>
<object>spray</object>
<object>splash<attach x="0" y="0">spray</attach></object>
<object>chip</object>
<object hitpoints="1">box</object>
<object hitpoints="10" weight="1">tank</object>
<object hitpoints="1" type="x float">buoy</object>
</objs>)");
    }
    MoveObj* create(const char* id, PointF3 p, PointF3 s) {
        return static_cast<MoveObj*>(HitObj::create(engine.model(id), p.multiplied(k), s.multiplied(k), 0));
    }

    const float k = GetParam();
};

INSTANTIATE_TEST_SUITE_P(Scales, MoveObjTest, testing::Values(1.0f, 2.0f));

TEST_P(MoveObjTest, AtRestInXAndYNothingMoves) {
    layTerrain("LL");
    MoveObj* obj = create("box", PointF3(100, -50, 0), PointF3(0, 0, 5));
    obj->onTick(engine);
    EXPECT_EQ(obj->m_pos, PointF3(100 * k, -50 * k, 0));
}

TEST_P(MoveObjTest, TurningAboutKeepsGoingForward) {
    layTerrain("LL");
    MoveObj* obj = create("box", PointF3(100, -50, 0), PointF3(2, 0, 0));
    obj->setTargetDirection(-1);
    obj->onTick(engine);
    EXPECT_FLOAT_EQ(obj->speed.x, -2 * k);
    EXPECT_FLOAT_EQ(obj->m_pos.x, 98 * k);
}

// A heavy object falls at its gravity (the default 0.15 per tick at 60 a
// second), a wreck's a fifth of the way toward 0.25 (0.2083 a tick); air drag
// takes a hundredth.
TEST_P(MoveObjTest, HeavyObjectsFallAtTheirGravity) {
    layTerrain("LL");
    const float g = 0.15f * 0.83333f;
    for (auto [hitpoints, fall] : {std::pair{10.0f, g}, {0.0f, 0.8f * g + 0.2f * 0.2083325f}}) {
        MoveObj* tank = create("tank", PointF3(100, -100, 0), PointF3(0.001f, 0, 0));  // not at rest
        static_cast<HitObj*>(tank)->setHitpoints(hitpoints);
        tank->onTick(engine);
        EXPECT_FLOAT_EQ(tank->speed.y, fall * 0.99f * k) << "hitpoints " << hitpoints;
    }
}

TEST_P(MoveObjTest, DroppedGroundObjectRestsJustAboveTheGround) {
    layTerrain("LL");
    MoveObj* tank = create("tank", PointF3(100, -4, 0), PointF3(0, 1, 0));
    bool landed = false;
    for (int i = 0; i < 30; ++i) {
        tank->onTick(engine);
        ASSERT_LE(tank->m_pos.y + tank->height(), 0) << "tick " << i;
        landed = landed || std::fabs(tank->m_pos.y - (-2.5f - MoveObj::GROUND_GAP) * k) < 1e-5f;
    }
    EXPECT_TRUE(landed);
}

TEST_P(MoveObjTest, BounceReversesTheNormalPartByTheElasticity) {
    layTerrain("LL");
    MoveObj* box = create("box", PointF3(100, -2.5f, 0), PointF3(1, 4, 0));
    box->onHit(engine, nullptr, 1);
    EXPECT_FLOAT_EQ(box->speed.x, 1 * k);   // along the ground: kept (traction 1)
    EXPECT_FLOAT_EQ(box->speed.y, -2 * k);  // 4 reversed and halved
    box->onHit(engine, nullptr, 1);
    EXPECT_FLOAT_EQ(box->speed.y, -2 * k);  // moving away: nothing happens
}

TEST_P(MoveObjTest, ContactOnASlopeTurnsHalfWayToIt) {
    layTerrain("HL");
    const float ga = engine.groundAngle(100 * k, static_cast<float>(static_cast<int>(6 * k)));  // 0.3 x 20
    ASSERT_LT(ga, -0.1f);
    for (float facing : {1.0f, -1.0f}) {
        MoveObj* box = create("box", PointF3(100, -25, 0), PointF3(0, 3, 0));
        box->setDirection(facing);
        box->onHit(engine, nullptr, 1);
        EXPECT_NEAR(box->m_angle, facing > 0 ? -ga / 2 : ga / 2, 1e-6);
    }
}

TEST_P(MoveObjTest, FallingIntoWaterSplashesOnceWithEveryLayer) {
    layTerrain("SS");
    MoveObj* tank = create("tank", PointF3(100, -4, 0), PointF3(0, 3, 0));
    for (int i = 0; i < 10; ++i) tank->onTick(engine);
    engine.objects().joinWaiting();
    EXPECT_EQ(countOf("splash"), 1);
    EXPECT_EQ(countOf("spray"), 1);  // chained through the splash's first attachment
}

TEST_P(MoveObjTest, BuoyancyIsTwiceTheGravityAtFloatingDepth) {
    layTerrain("SS");
    Model* buoy = engine.model("buoy");
    MoveObj* obj = create("buoy", PointF3(100, -0.2f * buoy->zeroHeight / k, 0), PointF3(0.001f, 0, 0));
    obj->onTick(engine);
    EXPECT_FLOAT_EQ(obj->speed.y, -2 * 0.15f * 0.83333f * 0.99f * k);
}

TEST_P(MoveObjTest, WheelsTurnEveryFourUnitsAndSingleImagesStay) {
    layTerrain("LL");
    MoveObj* tank = create("tank", PointF3(100, -2.501f, 0), PointF3(1, 0, 0));
    std::vector<int> frames;
    for (int i = 0; i < 8; ++i) {
        tank->onTick(engine);
        frames.push_back(tank->m_imageIndex);
    }
    // Air drag slows it a little: x 101, 101.99, 102.97, 103.94, 104.90 ... 107.73;
    // with two images the standing one alternates with image 1 every 4 units.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    MoveObj* box = create("box", PointF3(100, -2.501f, 0), PointF3(1, 0, 0));
    for (int i = 0; i < 8; ++i) box->onTick(engine);
    EXPECT_EQ(box->m_imageIndex, 0);
}

TEST_P(MoveObjTest, DebrisPassesThroughTheGround) {
    layTerrain("LL");
    Obj* chip = MoveObj::create(engine.model("chip"), PointF3(100 * k, -k, 0), PointF3(0, 2 * k, 0), 0);
    for (int i = 0; i < 5; ++i) chip->onTick(engine);
    EXPECT_FLOAT_EQ(chip->m_pos.y, 9 * k);
}

}  // namespace
