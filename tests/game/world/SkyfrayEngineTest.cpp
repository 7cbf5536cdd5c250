#include "game/world/SkyfrayEngine.h"

#include <gtest/gtest.h>

#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/HitObj.h"
#include "game/objects/ShotObj.h"
#include "game/world/WorldFixtures.h"

namespace {

class SkyfrayEngineTest : public WorldTest {
protected:
    SkyfrayEngineTest() {
        for (const char* name :
             {"obj/box.png", "obj/tank.png", "obj/turret.png", "obj/bullet.png", "obj/airplane/zero.png"}) {
            images.sizes[name] = {40, 20};
        }
        readModels(R"(<objs>
<object>box</object>
<object hitpoints="10" hitsize="20 20">tank</object>
<object hitpoints="5">turret</object>
<object type="friend:air" hitpoints="10" speed="1">airplane/zero</object>
</objs>)",
                   R"(<weapons><weapon damage="1" hitsize="2 2">bullet</weapon></weapons>)");
    }
    Obj* box(float z) { return Obj::create(engine.model("box"), PointF3(10, -10, z), 0); }
    HitObj* tank(float x, float z = 0) {
        HitObj* obj = static_cast<HitObj*>(HitObj::create(engine.model("tank"), PointF3(x, -10, z), PointF3::ZERO, 0));
        engine.appendObj(obj);
        engine.objects().joinWaiting();
        return obj;
    }
    ShotObj* bullet(float x, float z = 0) {
        return ShotObj::create(engine.model("bullet"), PointF3(x, -10, z), PointF3(1, 0, 0), 0, 10);
    }
};

TEST_F(SkyfrayEngineTest, ObjectsJoinInDepthOrderAfterEqualDepths) {
    layTerrain("L");
    Obj* a = box(0);
    Obj* b = box(0);
    Obj* c = box(1);
    Obj* d = box(0);
    Obj* e = box(-3);
    for (Obj* obj : {a, b, c}) engine.appendObj(obj);
    engine.objects().joinWaiting();
    EXPECT_TRUE(engine.queued().empty());
    engine.appendObj(d);
    EXPECT_EQ(engine.objs().size(), 3u);  // waits for the flush
    engine.appendObj(e);
    engine.objects().joinWaiting();
    EXPECT_EQ(engine.objs(), (std::vector<Obj*>{e, a, b, d, c}));
}

TEST_F(SkyfrayEngineTest, HitSearchOrderAndStops) {
    layTerrain("LLLLLLLL");  // 8 blocks of 200; reach is 0.3 x 640 = 192
    // Hit half-widths 1 (shot) and 10 (tank): boxes overlap below 11 apart.
    HitObj* inBlock1 = tank(200);
    ShotObj* s = bullet(190);
    EXPECT_EQ(engine.findHitObj(s), nullptr);  // over block 0: the search ends at index -1
    HitObj* own = tank(195);
    EXPECT_EQ(engine.findHitObj(s), own);
    EXPECT_EQ(engine.findHitObj(own), nullptr);  // never itself; block 1 again out of the search
    engine.removeObj(own);

    ShotObj* mid = bullet(590);
    HitObj* right = tank(600);                   // block 3, one to the right of the shot's block 2
    EXPECT_EQ(engine.findHitObj(mid), nullptr);  // block 1's centre is out of reach: the search ends there
    engine.setScreenWidth(2000);
    EXPECT_EQ(engine.findHitObj(mid), right);
    HitObj* left = tank(585);  // in the shot's own block: found first
    EXPECT_EQ(engine.findHitObj(mid), left);
    ShotObj* deep = bullet(590, 5);
    EXPECT_EQ(engine.findHitObj(deep), nullptr);  // |dz| must stay below 5
    s->setHitpoints(-1);
    for (HitObj* obj : {inBlock1, right, left}) engine.removeObj(obj);
}

TEST_F(SkyfrayEngineTest, DeadShotsAndMountedPartsDoNotStartCollisions) {
    layTerrain("LLL");
    HitObj* target = tank(300);
    ShotObj* s = bullet(300);
    Obj* turret = HitObj::create(engine.model("turret"), PointF3(0, 0, 0), PointF3::ZERO, 0);
    turret->setParent(target);
    EXPECT_EQ(engine.findHitObj(turret), nullptr);
    EXPECT_EQ(engine.findHitObj(s), target);
    target->setHitpoints(0);
    EXPECT_EQ(engine.findHitObj(s), target);  // a shot still hits a wreck
    engine.removeObj(target);
}

// A turret rides its carrier several blocks away: shots look for it where it
// is drawn, not in the block where it joined the world.
TEST_F(SkyfrayEngineTest, AMountedPartIsFoundWhereItsCarrierTookIt) {
    layTerrain("LLLLLLLL");
    HitObj* carrier = tank(300);
    HitObj* turret = static_cast<HitObj*>(HitObj::create(engine.model("turret"), PointF3(0, -60, 0), PointF3::ZERO, 0));
    turret->setParent(carrier);
    engine.appendObj(turret);
    engine.objects().joinWaiting();
    carrier->speed = PointF3(10, 0, 0);
    for (int tick = 0; tick < 100 && carrier->pos().x < 1300; ++tick) {
        carrier->speed.x = 10;
        step();
    }
    ASSERT_GE(carrier->pos().x, 1300);
    const PointF3 at = turret->pos();
    ShotObj* s = ShotObj::create(engine.model("bullet"), at, PointF3(1, 0, 0), 0, 10);
    EXPECT_EQ(engine.findHitObj(s), turret);
    s->release();
}

TEST_F(SkyfrayEngineTest, LineOfSight) {
    layTerrain("LHLL");  // the hill lifts the land from 0 to -50 over x 200..400
    struct Case {
        float x1, y1, x2, y2, visible;
    };
    const Case cases[] = {
        {100, 10, 100, 10, 1},   // no horizontal extent: nothing sampled
        {0, -10, 700, -100, 1},  // above the whole way
        {0, -10, 700, -10, 0},   // through the land behind the hill
        {100, 5, 150, -200, 0},  // the start point is sampled
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.visibility(c.x1, c.y1, c.x2, c.y2), c.visible) << c.x1 << " " << c.y2;
    }
}

TEST_F(SkyfrayEngineTest, DeterministicGeneratorFromSeedZero) {
    engine.setPseudoRandomSeed(0);
    EXPECT_EQ(engine.pseudoRandom(), 49478943);
    EXPECT_EQ(engine.pseudoRandom(), 2591083134);
    EXPECT_EQ(engine.pseudoRandom(), 3875493917);
}

TEST_F(SkyfrayEngineTest, ModeSwitchesTheScreenOnlyOnChange) {
    EXPECT_EQ(engine.mode(), SkyfrayEngine::Mode::Paused);
    engine.setMode(SkyfrayEngine::Mode::Play);
    engine.setMode(SkyfrayEngine::Mode::Play);
    EXPECT_EQ(host.screenSwitches, 1);
    EXPECT_TRUE(host.keptOn);
    engine.setMode(SkyfrayEngine::Mode::Failed);
    EXPECT_FALSE(host.keptOn);
}

TEST_F(SkyfrayEngineTest, CameraWrapsWithThePlayer) {
    layTerrain("LLLLL");  // 1000 wide
    AirplaneObj* player = AirplaneObj::create(engine.model("airplane/zero"), PointF3(990, -100, 0), 0);
    engine.setPlayer(player);
    engine.camera().m_x = 990 - 320;
    engine.moveCamera(1);
    const float before = engine.camera().m_x;
    player->m_pos.x = 5;  // across the wrap point
    engine.moveCamera(1);
    EXPECT_NEAR(engine.camera().m_x, before - 1000 + (5 - 320 - (before - 1000)) * 0.05f, 1e-3);
    engine.setPlayer(nullptr);
}

TEST_F(SkyfrayEngineTest, DestroyingReportsTargetsAndKillsChildren) {
    layTerrain("LLL");
    HitObj* carrier = tank(300);
    HitObj* turret = static_cast<HitObj*>(HitObj::create(engine.model("turret"), PointF3::ZERO, PointF3::ZERO, 0));
    turret->setParent(carrier);
    engine.objectives().m_destroyObjs = SkyfrayEngine::ObjSet{carrier};
    engine.objectives().m_protectObjs = SkyfrayEngine::ObjSet{turret};
    engine.starsEarned = 1;
    engine.starsLeft = 0;
    engine.onObjDestroy(carrier, true);
    EXPECT_EQ(turret->hitpoints(), 0);
    EXPECT_EQ(engine.messages, (std::vector<std::string>{"Protected target destroyed!"}));
    EXPECT_EQ(engine.failures, std::vector<std::string>{""});
    EXPECT_EQ(engine.removedTargets, (std::vector<Obj*>{carrier, turret}));
    engine.onObjDestroy(carrier, true);  // a dead child is not killed again
    EXPECT_EQ(engine.removedTargets.size(), 3u);
    engine.objectives().m_destroyObjs.reset();
    engine.objectives().m_protectObjs.reset();
    engine.removeObj(carrier);
}

TEST_F(SkyfrayEngineTest, StepRemovesFinishedObjectsAndFlushesNewOnes) {
    layTerrain("LLL");
    Obj* shortLived = box(0);
    shortLived->ticks = 2;
    Obj* stays = box(1);
    HitObj* wreck = tank(300);
    wreck->setHitpoints(0);
    for (Obj* obj : {shortLived, stays}) engine.appendObj(obj);
    engine.objects().joinWaiting();
    step();
    EXPECT_EQ(engine.objs().size(), 3u);
    step();
    EXPECT_EQ(engine.objs(), (std::vector<Obj*>{wreck, stays}));
    EXPECT_EQ(Obj::create(engine.model("box"), PointF3::ZERO, 0), shortLived);  // back in its pool
    EXPECT_GE(engine.removedTargets.size(), 2u);                                // the wreck is reported every tick
    engine.removeObj(wreck);
}

}  // namespace
