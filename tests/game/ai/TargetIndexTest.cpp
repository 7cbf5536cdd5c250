// The sorted search must pick exactly the target the walk over every
// controller picks: the same nearest machine, the same winner among machines
// at equal distance, and the same refusals (hidden, dead, carried, wrong kind).
#include <gtest/gtest.h>

#include "game/ai/AiWorld.h"
#include "game/ai/TargetIndex.h"
#include "game/models/Model.h"

namespace {

struct Crowd : AiWorld {
    Crowd() {
        layTerrain(std::string(40, 'L'));
        const char* kinds[] = {"tank", "ally_tank", "flak", "ally_flak", "gun", "airplane/fighter", "airplane/ally"};
        for (int i = 0; i < 300; ++i) {
            // Machines come in pairs on the same spot, and positions are
            // coarse: many stand at equal distances from a hunter.
            const int pair = i / 2;
            const char* id = kinds[pair % 7];
            const float x = float((pair * 7919) % 40) * 40;
            const bool flying = std::string(id).rfind("airplane/", 0) == 0;
            ShooterObj* o =
                flying ? aircraft(id, PointF3(x, -100 - float(pair % 3) * 40, 0)) : machine(id, PointF3(x, -3, 0));
            if (pair % 11 == 0 && i % 2) o->setHitpoints(0);
            control(o);
        }
        for (int i = 0; i < 6; ++i) scenery("cloud", PointF3(200 + i * 250.0f, -100, 0));
        player(PointF3(800, -120, 0));
    }
};

// Every controller's search through the index against its walk over all;
// how many of the searches found someone.
int expectSameAsFullWalk(Crowd& crowd, const TargetIndex& index) {
    const int shootTypes[] = {Model::ShootTypeAir, Model::ShootTypeSurface,
                              Model::ShootTypeAir | Model::ShootTypeSurface};
    int found = 0;
    for (Enemy* enemy : crowd.engine.enemies()) {
        for (const int side : {Model::ModelTypeFriend, Model::ModelTypeEnemy}) {
            for (const int shootType : shootTypes) {
                for (const float reach : {50.0f, 300.0f, 5000.0f}) {
                    ShooterObj* walked = enemy->findTarget(crowd.engine, shootType, side, reach, nullptr);
                    ShooterObj* sorted = enemy->findTarget(crowd.engine, shootType, side, reach, &index);
                    EXPECT_EQ(walked, sorted);
                    if (walked != sorted) return found;
                    found += walked != nullptr;
                }
            }
        }
    }
    return found;
}

TEST(TargetIndex, FindsWhatTheFullWalkFinds) {
    Crowd crowd;
    TargetIndex index;
    index.rebuild(crowd.engine.enemies(), crowd.engine.hideObjs());
    // The crowd is dense enough that most searches find someone.
    EXPECT_GT(expectSameAsFullWalk(crowd, index), 2000);
}

// Built again a step later, the index keeps the order of the step before
// where it can: it must still find what the walk finds after the machines
// moved, passed one another or were all shuffled, and after the list of
// controllers changed.
TEST(TargetIndex, BuiltAgainAfterAStepItStillFindsWhatTheFullWalkFinds) {
    struct Case {
        const char* name;
        void (*step)(Crowd&);
    };
    const Case cases[] = {
        {"each machine moved a little, some passing their neighbours",
         [](Crowd& c) {
             int i = 0;
             for (Enemy* e : c.engine.enemies()) e->obj()->m_pos.x += float((i++ * 13) % 7 - 3) * 9;
         }},
        {"every machine somewhere else",
         [](Crowd& c) {
             int i = 0;
             for (Enemy* e : c.engine.enemies()) e->obj()->m_pos.x = float((i++ * 6151) % 1600);
         }},
        {"a controller gone from the middle of the list",
         [](Crowd& c) { c.engine.enemies().erase(c.engine.enemies().begin() + 100); }},
        {"a controller added", [](Crowd& c) { c.control(c.machine("ally_tank", PointF3(810, -3, 0))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Crowd crowd;
        TargetIndex index;
        index.rebuild(crowd.engine.enemies(), crowd.engine.hideObjs());
        index.clear();
        c.step(crowd);
        index.rebuild(crowd.engine.enemies(), crowd.engine.hideObjs());
        EXPECT_GT(expectSameAsFullWalk(crowd, index), 2000);
    }
}

TEST(TargetIndex, ControllersAddedAfterTheIndexAreStillSeen) {
    Crowd crowd;
    // Beyond the crowd's far end, where the newcomer is the nearest ally.
    Enemy* hunter = crowd.control(crowd.machine("tank", PointF3(1700, -3, 0)));
    TargetIndex index;
    index.rebuild(crowd.engine.enemies(), crowd.engine.hideObjs());
    ShooterObj* late = crowd.machine("ally_tank", PointF3(1690, -3, 0));
    crowd.control(late);
    EXPECT_EQ(hunter->findTarget(crowd.engine, Model::ShootTypeSurface, Model::ModelTypeFriend, 300, &index), late);
}

}  // namespace
