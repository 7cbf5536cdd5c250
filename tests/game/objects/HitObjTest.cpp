/*
 * Checks how a hittable object takes damage, dies, smokes, sheds fragments and moves between the
 * ground blocks' hit lists. One tank model combines these effects, and the tests drive it directly
 * through onHit, setHitpoints and onTick. Results are read from the engine's queue and its list of
 * sounds, so tests that count pieces empty the queue first. Smoke sources and fragments are also
 * exercised without a tank.
 */
#include "game/objects/HitObj.h"

#include <gtest/gtest.h>

#include "game/models/SmokeModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/ShotObj.h"
#include "game/world/WorldFixtures.h"

namespace {

class HitObjTest : public WorldTest {
protected:
    HitObjTest() {
        for (const char* name : {"obj/puff.png", "obj/blow.png", "obj/fragment/chip.png", "obj/tank.png",
                                 "obj/shell.png", "obj/flash.png"}) {
            images.sizes[name] = {40, 20};
        }
        // smoke/black names smoke/thin as its additional smoke, which is what gives a damaged tank
        // two smoke sources.
        readModels(R"(<objs>
<object>puff</object>
<object>blow</object>
<object type="x disappear">flash</object>
<object>fragment/chip</object>
<smoke model="puff" time="1" delay="0.5">smoke/thin</smoke>
<smoke model="puff" time="1" delay="0.5" additional="smoke/thin">smoke/black</smoke>
<object hitpoints="50" fragment="chip" blow="2" killsound="boom" type="enemy burn" smoke="smoke/black">tank</object>
</objs>)",
                   R"(<weapons><weapon>shell</weapon></weapons>)");
        layTerrain("LLLL");
        shell = dynamic_cast<WeaponModel*>(engine.model("shell"));
    }
    HitObj* tank() {
        return static_cast<HitObj*>(HitObj::create(engine.model("tank"), PointF3(300, -2.501f, 0), PointF3::ZERO, 0));
    }
    ShotObj* hitting(float damage) {
        // The damage is set on the one weapon model that the shots share, not on the shot, so it
        // stays in force until the next call.
        shell->damage = damage;
        return ShotObj::create(shell, PointF3(300, -3, 0), PointF3(5, 0, 0), 0, 100);
    }

    WeaponModel* shell = nullptr;
};

TEST_F(HitObjTest, ArmourIgnoresHitsBelowATenth) {
    struct Case {
        float start, damage, after;
        size_t debris;
    };
    // In the last case 5 - 105 would be -100, but the fall stops at -50: 55 hitpoints are lost and
    // 55 pieces fly.
    const Case cases[] = {
        {50, 4.5f, 50, 0},  // 9 %: nothing at all
        {50, 5, 45, 5},     // 10 %: five pieces for five hitpoints
        {5, 105, -50, 55},  // never below minus the full hitpoints
    };
    for (const Case& c : cases) {
        HitObj* obj = tank();
        obj->setHitpoints(c.start);
        engine.dropQueued();
        obj->onHit(engine, hitting(c.damage), 1);
        EXPECT_FLOAT_EQ(obj->hitpoints(), c.after) << c.damage;
        size_t pieces = 0;
        for (Obj* o : engine.queued()) pieces += o->model()->name == "fragment/chip";
        EXPECT_EQ(pieces, c.debris) << c.damage;
    }
}

TEST_F(HitObjTest, DeathPlaysTheKillSoundAndBlowsApartOnce) {
    HitObj* obj = tank();
    obj->onHit(engine, hitting(60), 1);
    EXPECT_TRUE(obj->isDead());
    EXPECT_EQ(engine.sounds, std::vector<std::string>{"boom"});
    // The blast's fireballs (BlastTest has the rest of it) sit just behind
    // the tank.
    int fireballs = 0;
    for (Obj* o : engine.queued()) {
        if (o->model()->name != "blow") continue;
        ++fireballs;
        EXPECT_FLOAT_EQ(o->pos().z, 0.2f);
    }
    EXPECT_EQ(fireballs, 8);
    engine.dropQueued();
    obj->onHit(engine, hitting(60), 1);  // already dead: no second blast
    EXPECT_EQ(engine.sounds.size(), 1u);
}

TEST_F(HitObjTest, BurningKindsSmokeAsTheyLoseHitpoints) {
    HitObj* obj = tank();
    EXPECT_EQ(obj->smokeSource(), nullptr);  // intact: no smoke yet
    // A quarter of the 50 hitpoints is left and three quarters are lost, so the main smoke gets
    // 0.75 and the additional one 0.25.
    obj->setHitpoints(12.5f);
    ASSERT_NE(obj->smokeSource(), nullptr);
    ASSERT_NE(obj->additionalSmokeSource(), nullptr);
    EXPECT_FLOAT_EQ(obj->smokeSource()->amount(), 0.75f);
    EXPECT_FLOAT_EQ(obj->additionalSmokeSource()->amount(), 0.25f);
}

TEST_F(HitObjTest, FragmentCountFollowsTheAmount) {
    HitObj* obj = tank();
    // The last amount has to queue a piece, because the checks after the loop read the first one
    // in the queue.
    for (auto [amount, pieces] : {std::pair{0.5f, 1u}, {0.0f, 0u}, {2.0f, 2u}}) {
        engine.dropQueued();
        obj->createFragment(engine, engine.model("fragment/chip"), amount, 0);
        EXPECT_EQ(engine.queued().size(), pieces) << amount;
    }
    auto* piece = static_cast<FragmentObj*>(engine.queued()[0]);
    EXPECT_EQ(piece->ticks, piece->totalTicks / 2);
    EXPECT_LT(piece->speed.y, 0);  // thrown upward around straight up
}

TEST_F(HitObjTest, FastObjectsPuffMoreOftenAndFainter) {
    SmokeModel* smoke = engine.smokeModel("smoke/thin");
    ASSERT_NE(smoke, nullptr);
    auto* mover =
        static_cast<MoveObj*>(MoveObj::create(engine.model("puff"), PointF3(10, -50, 0), PointF3(5, 0, 0), 0));
    SmokeSource source(smoke, mover);
    source.setAmount(1);
    Obj* puff = source.onTick(engine);
    ASSERT_NE(puff, nullptr);
    EXPECT_LT(source.smokeTicks(), smoke->delayTime);
    EXPECT_FLOAT_EQ(puff->alpha(), 0.5f);
    mover->speed = PointF3::ZERO;
    // The short countdown left by the fast puff must run out before standing still can show. It is
    // copied first because the ticks change it, and the loop makes one call more than its value so
    // that the next puff sets the full delay.
    const int countdown = source.smokeTicks();
    for (int i = 0; i <= countdown; ++i) source.onTick(engine);
    EXPECT_EQ(source.smokeTicks(), smoke->delayTime);
}

TEST_F(HitObjTest, FragmentsFadeAndScaleOverTheirLife) {
    // ticks runs down from totalTicks, so a higher value means a younger fragment.
    auto scaleAt = [](FragmentObj* f, int ticks) {
        f->ticks = ticks;
        DrawModifiers mods;
        f->drawModifiers(mods);
        return mods.scaleX;
    };
    FragmentObj* swelling = FragmentObj::create(engine.model("flash"), PointF3::ZERO, PointF3::ZERO, 0, 10);
    swelling->totalTicks = 99;
    // A fragment of the disappear type is largest near the middle of its life, at 49 of 99, and
    // smaller both young (90) and old (10).
    EXPECT_GT(scaleAt(swelling, 49), scaleAt(swelling, 90));
    EXPECT_GT(scaleAt(swelling, 49), scaleAt(swelling, 10));
    FragmentObj* growing = FragmentObj::create(engine.model("puff"), PointF3::ZERO, PointF3::ZERO, 0, 10);
    growing->totalTicks = 99;
    EXPECT_GT(scaleAt(growing, 10), scaleAt(growing, 49));
    DrawModifiers mods;
    growing->ticks = 99;
    growing->drawModifiers(mods);
    EXPECT_FLOAT_EQ(mods.alpha, 1);
    EXPECT_FLOAT_EQ(mods.scaleX, 0);  // born at scale 0
}

TEST_F(HitObjTest, MovingAcrossABlockEdgeChangesHitList) {
    HitObj* obj =
        static_cast<HitObj*>(HitObj::create(engine.model("tank"), PointF3(198, -2.501f, 0), PointF3(3, 0, 0), 0));
    engine.appendObj(obj);
    // An appended object waits until joinWaiting brings it into the world, so this comes before
    // the first look at its hit list.
    engine.objects().joinWaiting();
    auto& first = engine.terrain().groundBlocks().blockAt(0)->hitObjs;
    auto& second = engine.terrain().groundBlocks().blockAt(1)->hitObjs;
    ASSERT_EQ(obj->hitBlock, &first);
    // One tick takes x from 198 to 201, over the edge between block 0 and block 1.
    obj->onTick(engine);
    EXPECT_EQ(obj->hitBlock, &second);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<HitObj*>{obj});
    // Removal must also take the tank off its block's list, or the block would keep pointing to an
    // object that has left the world.
    engine.removeObj(obj);
    EXPECT_TRUE(second.empty());
    EXPECT_TRUE(engine.objs().empty());
}

}  // namespace
