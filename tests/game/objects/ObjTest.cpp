/*
 * Drives game objects on a small land terrain and checks how they end, hang on a carrier, smoke,
 * fold into draw modifiers and return to a pool. Each test builds its objects from models read by
 * the fixture and calls their methods directly, without running the engine's own step. What a tick
 * produces is read back from the engine's queue.
 */
#include "game/objects/Obj.h"

#include <gtest/gtest.h>

#include "game/objects/HitObj.h"
#include "game/world/WorldFixtures.h"

namespace {

class ObjTest : public WorldTest {
protected:
    ObjTest() {
        for (const char* name :
             {"obj/puff.png", "obj/chimney.png", "obj/box.png", "obj/tank.png", "obj/turret.png", "obj/mast.png"}) {
            images.sizes[name] = {40, 20};
        }
        readModels(R"(<objs>
<object>puff</object>
<smoke model="puff" time="1" delay="0.1">smoke/grey</smoke>
<object smoke="smoke/grey">chimney</object>
<object>box</object>
<object hitpoints="10" weight="1">tank</object>
<object hitpoints="5">turret</object>
<object hitpoints="5" type="x stand">mast</object>
</objs>)");
        layTerrain("LLL");
    }
    Model* m(const char* id) { return engine.model(id); }
};

TEST_F(ObjTest, LifeCounter) {
    Obj* forever = Obj::create(m("box"), PointF3(10, -50, 0), 0);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(forever->onTick(engine));
    Obj* once = Obj::create(m("box"), PointF3(10, -50, 0), 0);
    // A set countdown finishes the object on the tick that takes it from 1 to 0; left as created,
    // the box above outlasts 100 ticks.
    once->ticks = 1;
    EXPECT_TRUE(once->onTick(engine));
    EXPECT_EQ(once->ticks, 0);
}

TEST_F(ObjTest, ChildrenFollowTheCarrierRotation) {
    struct Case {
        float parentAngle, facing;
        PointF3 expected;  // child position relative to the parent
    };
    const float halfPi = 1.5707964f;
    const Case cases[] = {
        {0, 1, {10, 0, 0}},
        {0, -1, {-10, 0, 0}},  // a carrier facing left carries it at the mirrored place
        {halfPi, 1, {0, -10, 0}},
        {halfPi, -1, {0, -10, 0}},  // nose up either way: the part ahead is above
    };
    for (const Case& c : cases) {
        Obj* parent = HitObj::create(m("tank"), PointF3(100, -20, 1), PointF3::ZERO, c.parentAngle);
        parent->setDirection(c.facing);
        // Until setParent the position is an offset from the carrier, afterwards a place in the
        // world. Ten ahead becomes (facing * 10 * cos, -10 * sin), so at a quarter turn it lies 10
        // up for both facings, as y grows downwards.
        Obj* child = HitObj::create(m("turret"), PointF3(10, 0, 0), PointF3::ZERO, 0.25f);
        child->setParent(parent);
        PointF3 relative = child->pos().substracted(PointF3(100, -20, 1));
        EXPECT_NEAR(relative.x, c.expected.x, 1e-4) << c.parentAngle << " " << c.facing;
        EXPECT_NEAR(relative.y, c.expected.y, 1e-4) << c.parentAngle << " " << c.facing;
        EXPECT_EQ(child->m_attachedPos, child->pos());
        EXPECT_FLOAT_EQ(child->angle(), c.parentAngle + 0.25f);
        EXPECT_EQ(child->direction(), c.facing);      // parts face with their carrier
        EXPECT_FALSE(child->canHit(false, nullptr));  // mounted parts never collide on their own
        child->setParent(nullptr);
        EXPECT_TRUE(parent->children().empty());
    }
    Obj* parent = HitObj::create(m("tank"), PointF3(0, 0, 0), PointF3::ZERO, 1.0f);
    // The stand in the mast's type makes the difference: a turret here would end at 1.0 + 0.25 =
    // 1.25.
    Obj* mast = HitObj::create(m("mast"), PointF3(0, -5, 0), PointF3::ZERO, 0.25f);
    mast->setParent(parent);
    EXPECT_FLOAT_EQ(mast->angle(), 0.25f);  // standing parts keep their own angle
}

TEST_F(ObjTest, PoolsReuseTheLastReturnedObjectWithoutItsOldSmoke) {
    Obj* smoking = Obj::create(m("chimney"), PointF3(10, -50, 0), 0);
    ASSERT_NE(smoking->smokeSource(), nullptr);
    EXPECT_FLOAT_EQ(smoking->smokeSource()->amount(), 1);  // chimneys smoke continuously
    smoking->release();
    // A box has no smoke in its model, so a source found here would be left over from the chimney.
    Obj* reused = Obj::create(m("box"), PointF3(10, -50, 0), 0);
    EXPECT_EQ(reused, smoking);
    EXPECT_EQ(reused->smokeSource(), nullptr);
    EXPECT_EQ(reused->additionalSmokeSource(), nullptr);
    reused->release();

    QObjPool<int> pool([] { return std::make_unique<int>(7); });
    int* a = pool.get();
    int* b = pool.get();
    // Returned items stack up: b goes in last and comes out first, and neither get below creates a
    // third.
    pool.put(a);
    pool.put(b);
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.createdCount(), 2u);
}

TEST_F(ObjTest, SmokeEmittersPuffOnTheirCountdown) {
    Obj* chimney = Obj::create(m("chimney"), PointF3(10, -50, 0), 0);
    chimney->onTick(engine);
    ASSERT_EQ(engine.queued().size(), 1u);  // the first puff comes at once
    EXPECT_EQ(chimney->smokeSource()->smokeTicks(), 6);
    // Six calls count down from 6 without a puff and the seventh puffs. Nothing empties the queue
    // here, so its size is the running total.
    for (int i = 0; i < 6; ++i) chimney->onTick(engine);
    EXPECT_EQ(engine.queued().size(), 1u);
    chimney->onTick(engine);
    EXPECT_EQ(engine.queued().size(), 2u);
    EXPECT_FLOAT_EQ(engine.queued()[0]->pos().z, 0.15f);
}

TEST_F(ObjTest, DrawModifiersFoldInAlphaAndScale) {
    Obj* box = Obj::create(m("box"), PointF3(10, -50, 0), 0);
    box->m_scaleX = 2;
    box->m_scaleY = 3;
    box->setAlpha(0.5f);
    // Values multiply: alpha 0.8 * 0.5 = 0.4, scales 0.5 * 2 = 1 and 0.5 * 3 = 1.5.
    DrawModifiers mods(0.8f, 0.5f);
    box->drawModifiers(mods);
    EXPECT_FLOAT_EQ(mods.alpha, 0.4f);
    EXPECT_FLOAT_EQ(mods.scaleX, 1);
    EXPECT_FLOAT_EQ(mods.scaleY, 1.5f);
    mods.reset();
    EXPECT_FLOAT_EQ(mods.alpha * mods.scaleX * mods.scaleY, 1);
}

}  // namespace
