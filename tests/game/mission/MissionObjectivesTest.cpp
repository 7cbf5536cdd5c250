/*
 * Feeds bare Obj instances to MissionObjectives and checks its answers against the attribute
 * strings and group numbers given to addTarget(). Each test calls reset() before adding targets; a
 * reset leaves the sets null, and a set exists once its kind has a target. Group -1 marks the main
 * targets behind star 0, while groups 1 and 2 stand behind stars 1 and 2. Descendants and
 * passengers are recognised through setParent(), so the tests that link objects undo the links
 * still needed at their end.
 */
#include "game/mission/MissionObjectives.h"

#include <gtest/gtest.h>

#include "game/objects/Obj.h"

// The targets and stars on their own, without a world: which kinds a
// mission attribute makes, what "none named" means, and how stars complete.

TEST(MissionObjectivesTest, AttributesMakeTheirKindsAndNoOthers) {
    Obj tank, convoy, truck, person;
    MissionObjectives o;
    o.reset();
    o.addTarget(&tank, "destroy", -1);
    o.addTarget(&convoy, "destroy:stop", 1);
    o.addTarget(&truck, "protect:reach", -1);
    o.addTarget(&person, "protect:rescue", 2);
    EXPECT_EQ(o.m_destroyObjs->size(), 2u) << "a second target joins the set, it does not replace it";
    EXPECT_TRUE(o.isStopTarget(&convoy));
    EXPECT_TRUE(o.isReachTarget(&truck));
    EXPECT_EQ(*o.m_protectRescueObjs, std::vector<Obj*>{&person});
    EXPECT_EQ(o.getTargetOptionalGroup(&convoy), 1);
    EXPECT_EQ(o.getTargetOptionalGroup(&tank), -1);
    EXPECT_TRUE(o.hasOptionalDestroyTargets(1));
    EXPECT_FALSE(o.hasOptionalDestroyTargets(2)) << "a protect target is not one to destroy";

    o.reset();
    EXPECT_FALSE(o.m_destroyObjs) << "no kind is named after a reset";
    EXPECT_FALSE(o.m_protectRescueObjs);
    // With no targets left nothing can be outstanding, so an empty mission counts as won with full
    // stars.
    EXPECT_TRUE(o.isAccomplished());
    EXPECT_EQ(o.stars(), 3);
}

TEST(MissionObjectivesTest, StarsCompleteAsTheirGroupsEmpty) {
    Obj main, optional, carrier, turret;
    turret.setParent(&carrier);
    MissionObjectives o;
    o.reset();
    o.addTarget(&main, "destroy", -1);
    o.addTarget(&optional, "destroy", 1);
    o.addTarget(&carrier, "destroy", -1);
    o.addTarget(&turret, "protect", -1);
    EXPECT_EQ(o.completedStars(false), 1) << "only star 2, which has no targets";
    EXPECT_EQ(o.completedStars(true), 0) << "a restriction holds star 2 until the end";

    o.removeTarget(&carrier);
    EXPECT_FALSE(o.isProtectTarget(&turret)) << "removing a target removes its descendants";
    o.removeTarget(&main);
    EXPECT_TRUE(o.isCompletedStar(0, false));
    EXPECT_FALSE(o.isAccomplished()) << "the optional target is still to destroy";
    // Taking a group hands back its objects and clears their group number, so the next query gives
    // -1, as for a main target.
    EXPECT_EQ(o.takeOptionalGroup(1), std::vector<Obj*>{&optional});
    EXPECT_EQ(o.getTargetOptionalGroup(&optional), -1);
    turret.setParent(nullptr);
}

TEST(MissionObjectivesTest, RescueIsAccomplishedWhenEveryPersonIsAboard) {
    Obj plane, first, second;
    MissionObjectives o;
    o.reset();
    o.addTarget(&first, "protect:rescue", -1);
    o.addTarget(&second, "protect:rescue", -1);
    first.setParent(&plane);
    EXPECT_FALSE(o.isAccomplished());
    second.setParent(&plane);
    EXPECT_TRUE(o.isAccomplished());
    // Delivery drops the first person from the protect targets but leaves the second in the rescue
    // set.
    o.deliver(&first);
    EXPECT_FALSE(o.isProtectTarget(&first));
    EXPECT_EQ(*o.m_protectRescueObjs, std::vector<Obj*>{&second});
    first.setParent(nullptr);
    second.setParent(nullptr);
}
