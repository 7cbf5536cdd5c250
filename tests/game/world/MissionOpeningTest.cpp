// No mission of the campaign costs a star, or ends, before the pilot could do
// anything about it: held on the runway with the brake on (and kept whole),
// the player loses nothing while it would still be taking off and flying to
// the first targets.

#include "game/world/CampaignFixture.h"

namespace {

// A newcomer takes off in about six seconds and is over the first targets a
// few seconds later.
constexpr int OPENING_TICKS = 12 * CampaignFixture::FPS;

}  // namespace

class MissionOpeningTest : public testing::TestWithParam<CampaignMission>, public CampaignFixture {};

TEST_P(MissionOpeningTest, NoStarIsLostBeforeThePilotCouldAct) {
    ASSERT_TRUE(fly(GetParam()));
    const float start = player().pos().x;
    hold(TouchControls::ButtonIdSlow);
    for (int tick = 0; tick < OPENING_TICKS && playing(); ++tick) {
        player().setHitpoints(player().model()->hitpoints);
        standAt(start);
        game->onTick(1);
        ASSERT_EQ(game->objectives().missionStars, (std::array<bool, 3>{true, true, true}))
            << "lost after " << tick + 1 << " ticks";
    }
    EXPECT_TRUE(playing()) << game->mission().endText;
}

INSTANTIATE_TEST_SUITE_P(Campaign0, MissionOpeningTest, testing::ValuesIn(campaignMissions()),
                         [](const testing::TestParamInfo<CampaignMission>& info) {
                             return "Mission" + std::to_string(info.param.page + 1) + "_" +
                                    std::to_string(info.param.mission + 1);
                         });

// The first mission is a lesson: in its first minute a plane lost in the sea
// or shot down is put back on the runway, whole and full; after that a loss
// ends the mission as anywhere else.
class FirstLessonTest : public testing::Test, public CampaignFixture {
protected:
    void ditch() {
        player().setPos(PointF3(player().pos().x + 6000 * game->scale(), 10, 0));
        player().speed = PointF3(0, 0, 0);
        game->onTick(1);
    }
};

TEST_F(FirstLessonTest, APlaneLostInTheFirstMinuteIsPutBackOnTheRunway) {
    ASSERT_TRUE(fly(CampaignMission{0, 0}));
    const PointF3 start = player().pos();
    game->onTick(30);
    ditch();
    EXPECT_TRUE(playing()) << game->mission().endText;
    EXPECT_NEAR(player().pos().x, start.x, 1);
    EXPECT_EQ(player().hitpoints(), player().model()->hitpoints);

    player().setHitpoints(0);
    game->onTick(1);
    EXPECT_TRUE(playing()) << game->mission().endText;

    hold(TouchControls::ButtonIdSlow);
    for (int tick = 0; tick < 61 * FPS; ++tick) {
        standAt(start.x);
        game->onTick(1);
    }
    ASSERT_TRUE(playing());
    ditch();
    EXPECT_FALSE(playing());
    EXPECT_EQ(game->mission().endText, "Crash landing!");
}
