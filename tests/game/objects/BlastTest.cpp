/*
 * Checks what an explosion puts into the world and how far it advances the shared random
 * generator. The tests set off a blast and read the objects left in the engine's queue, so the
 * queue has to be emptied before a blast whose parts are inspected. For the generator, the shared
 * one and a private one start from the same seed, the private one makes the expected number of
 * draws, and both must then give the same next bits.
 */
#include "game/objects/Blast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "framework/shell/QRandom.h"
#include "game/models/Model.h"
#include "game/models/WeaponModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/ShotBlast.h"
#include "game/objects/ShotObj.h"
#include "game/world/WorldFixtures.h"

namespace {

// At a 1280 x 720 world, with every model a blast uses.
class BlastTest : public WorldTest {
protected:
    BlastTest() : WorldTest(2) {
        images.sizes = {{"obj/explosion.png", {12, 12}},
                        {"obj/blow.png", {32, 32}},
                        {"obj/effect/shock_ring.png", {64, 64}},
                        {"obj/effect/debris.png", {16, 12}},
                        {"obj/effect/puff_dark.png", {32, 32}},
                        {"obj/bomb.png", {12, 6}},
                        {"obj/shell.png", {4, 4}}};
        readModels(R"(<objs>
<object type="nocolor disappear">explosion</object>
<object type="nocolor disappear">blow</object>
<object>effect/shock_ring</object>
<object gravity="0.45">effect/debris</object>
<object gravity="-0.04">effect/puff_dark</object>
</objs>)",
                   R"(<weapons>
<weapon explosion="4" range="45" damage="25" time="6" gravity="1">bomb</weapon>
<weapon explosion="0.5" range="6" damage="4" speed="12">shell</weapon>
</weapons>)");
        layTerrain("LLLLLL");
    }

    // The widest each kind of part is ever drawn, in reference pixels.
    std::map<std::string, float> widestParts(float weight) {
        // Parts still queued from an earlier blast would raise the maxima, and any other object
        // left there would break the unchecked cast to FragmentObj below.
        engine.dropQueued();
        blast::explode(engine, weight, PointF3(300, -50, 0));
        std::map<std::string, float> widest;
        for (Obj* obj : engine.queued()) {
            auto* part = static_cast<FragmentObj*>(obj);
            // A part may grow or shrink, so the larger end of its scale counts. Dividing by the
            // world scale gives reference pixels: at scale 2 a part 80 wide counts as 40.
            const float peak = std::max(part->startScale, part->endScale) * part->m_scaleX;
            float& known = widest[obj->model()->name];
            known = std::max(known, static_cast<float>(obj->model()->width()) * peak / engine.scale());
        }
        return widest;
    }
};

TEST_F(BlastTest, EveryPartShowsAndNoneGrowsPastTheCap) {
    for (float weight : {0.8f, 1.5f, 3.0f, 40.0f}) {
        const std::map<std::string, float> widest = widestParts(weight);
        for (const char* kind : {"explosion", "blow", "effect/shock_ring", "effect/debris", "effect/puff_dark"})
            EXPECT_EQ(widest.count(kind), 1u) << kind << " at weight " << weight;
        for (const auto& [kind, width] : widest) EXPECT_LE(width, blast::MAX_SEE_THROUGH) << kind << " " << weight;
    }
    // A destroyer's blast is bigger than a jeep's, and a heavier one no
    // bigger than the cap allows.
    EXPECT_GT(widestParts(3)["effect/shock_ring"], widestParts(0.8f)["effect/shock_ring"]);
    // The ring stops growing at HEAVIEST, so a weight of 40 has to give the same width.
    EXPECT_FLOAT_EQ(widestParts(40)["effect/shock_ring"], widestParts(blast::HEAVIEST)["effect/shock_ring"]);
}

TEST_F(BlastTest, DebrisKeepsItsSizeAndIsThrownUpward) {
    engine.dropQueued();
    blast::explode(engine, 1.5f, PointF3(300, -50, 0));
    int debris = 0;
    for (Obj* obj : engine.queued()) {
        if (obj->model()->name != "effect/debris") continue;
        ++debris;
        auto* piece = static_cast<FragmentObj*>(obj);
        EXPECT_FLOAT_EQ(piece->startScale, piece->endScale);
        // y grows downward, so a negative speed is upward.
        EXPECT_LT(piece->speed.y, 0);
    }
    // Without this count the test would also pass on a blast that queued no debris.
    EXPECT_GT(debris, 5);
}

TEST_F(BlastTest, TheSharedGeneratorAdvancesAsBlastsAlwaysHave) {
    // Three draws for each tenth of the weight: the AI that draws next, and
    // every recorded flight, go on as before.
    for (float weight : {0.0f, 1.5f, 3.0f}) {
        QRandom::shared().seed(7);
        QRandom expected(7);
        // Weight 1.5 makes 15 tenths and so 45 draws, 3.0 makes 90, and 0 makes none: a weightless
        // blast must leave the generator where it was.
        for (int i = 0; i < 3 * static_cast<int>(weight * 10); ++i) expected.next(100);
        blast::explode(engine, weight, PointF3(300, -50, 0));
        EXPECT_EQ(QRandom::shared().nextBits(), expected.nextBits()) << weight;
    }
}

TEST_F(BlastTest, ABombBlowsUpAsABlastAndAShellAsAFlash) {
    // Either takes the one shared draw a flash always took.
    struct Case {
        const char* weapon;
        size_t parts;
    };
    for (const Case& c : {Case{"bomb", 16}, Case{"shell", 1}}) {
        auto* weapon = dynamic_cast<WeaponModel*>(engine.model(c.weapon));
        ASSERT_NE(weapon, nullptr);
        ShotObj* shot = ShotObj::create(weapon, PointF3(300, -50, 0), PointF3::ZERO, 0, 100);
        shot->m_hitpoints = 0;
        // Emptied after the shot is made, so that the count below covers just what the explosion
        // queues.
        engine.dropQueued();
        QRandom::shared().seed(7);
        QRandom expected(7);
        expected.next(1000);
        ASSERT_TRUE(shotBlast::explode(*weapon, *shot, engine));
        EXPECT_EQ(QRandom::shared().nextBits(), expected.nextBits()) << c.weapon;
        EXPECT_GE(engine.queued().size(), c.parts) << c.weapon;
        // The bomb's 16 is a lower bound, but a flash is exactly one part, so the shell needs an
        // upper limit as well.
        if (c.parts == 1) {
            EXPECT_EQ(engine.queued().size(), 1u) << c.weapon;
        }
        shot->release();
    }
}

}  // namespace
