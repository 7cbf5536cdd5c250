// Stored mission results and what the campaign derives from them.
#include "game/world/MissionFixtures.h"
#include "support/GameParts.h"

class ProgressTest : public MissionTest {
protected:
    // Writes to the preferences without going through setMissionStatus. A -1 leaves the key absent
    // but still takes up a mission number: {7, -1, 3} on page 1 stores ids 100 and 102.
    void setStatuses(int page, std::initializer_list<int> statuses) {
        int mission = 0;
        for (int status : statuses) {
            if (status != -1)
                preferences.setInt(CampaignProgress::getMissionTag("status_", 0, page * 100 + mission), status);
            ++mission;
        }
    }
};

TEST_F(ProgressTest, StatusReadsTheNewKeyAndFallsBackToTheOldOne) {
    struct Case {
        int oldValue;  // -2: no old key
        int newValue;  // -2: no new key
        int read;
    };
    // An old value is a star count, read back as that many low bits: 2 gives 3 and 3 gives 7. A
    // new value is read as it is and wins even when it is 0, as in the last case.
    const Case cases[] = {{-2, -2, -1}, {2, -2, 3}, {3, -2, 7}, {1, -2, 1}, {0, -2, 0}, {3, 5, 5}, {3, 0, 0}};
    for (const Case& c : cases) {
        preferences.ints.clear();
        if (c.oldValue != -2) preferences.setInt("status_0_104", c.oldValue);
        if (c.newValue != -2) preferences.setInt("status__0_104", c.newValue);
        EXPECT_EQ(game->progress().getMissionStatus(0, 104), c.read) << c.oldValue << " " << c.newValue;
    }
    // The last case left 3 under the old key, and the check below still finds it after this write.
    game->progress().setMissionStatus(0, 104, 6);
    EXPECT_EQ(preferences.ints["status__0_104"], 6);
    EXPECT_EQ(preferences.ints["status_0_104"], 3);  // the old key is never written
}

TEST_F(ProgressTest, StartingAMissionMarksItStartedWithoutLoweringIt) {
    for (int stored : {-1, 0, 5}) {
        preferences.ints.clear();
        setStatuses(0, {stored});
        ASSERT_TRUE(fly(0));
        EXPECT_EQ(status(0), std::max(stored, 0));
    }
}

TEST_F(ProgressTest, NextMissionSkipsEachPagesExtraMission) {
    game->progress().setPageSizes({Value{5}, Value{5}});
    struct Case {
        int page, mission, next;
    };
    // With five missions a page, index 4 is the extra one: 3 leads on to 100, the first of the
    // next page, and 4 leads nowhere. The last page's mission 3 and indexes out of range give -1
    // too.
    const Case cases[] = {{0, 2, 3},   {0, 3, 100}, {0, 4, -1},  {1, 3, -1},
                          {1, 0, 101}, {-1, 0, -1}, {0, -1, -1}, {2, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(game->progress().getNextMissionId(c.page, c.mission), c.next) << c.page << "-" << c.mission;
    }
}

TEST_F(ProgressTest, PageStarsCountNeverStartedMissionsAsThree) {
    game->progress().setPageSizes({Value{5}, Value{3}});
    setStatuses(0, {7, 7, 3, -1, -1});
    // 3 + 3 + 2 for the stored bits, plus 3 for each of the two absent missions.
    EXPECT_EQ(game->progress().getCampaignTotalStars(game->getCampaignId(), 0), 14);
    EXPECT_EQ(game->progress().getCampaignRequiredStars(0), 10);
    // A stored 0 adds nothing, unlike an absent status; 6 has two bits set and adds two.
    setStatuses(1, {0, 1, 6});
    EXPECT_EQ(game->progress().getCampaignTotalStars(game->getCampaignId(), 1), 0 + 1 + 2);
    EXPECT_EQ(game->progress().getCampaignRequiredStars(1), 6);
}

// Page 1 is full in the second and third cases alike; one star missing on page 0 turns its result
// from 3 to 1.
TEST_F(ProgressTest, PageStatusClassifiesTheRegularMissions) {
    struct Case {
        std::vector<int> page0, page1;
        int pageId;
        int expected;
    };
    // Pages of 3 missions: the third of each is the extra one and never counts.
    const Case cases[] = {
        {{7, 7, -1}, {7, 7, -1}, 0, 2}, {{7, 7, 0}, {7, 7, 0}, 1, 3},  {{7, 3, 7}, {7, 7, 7}, 1, 1},
        {{7, 0, 7}, {7, 7, 7}, 0, 0},   {{7, 7, 7}, {-1, 7, 7}, 1, 0},
    };
    for (const Case& c : cases) {
        // Without this, a -1 would read the status that an earlier case stored.
        preferences.ints.clear();
        game->progress().setPageSizes({Value{3}, Value{3}});
        for (int page = 0; page < 2; ++page) {
            const auto& statuses = page == 0 ? c.page0 : c.page1;
            for (size_t m = 0; m < statuses.size(); ++m) {
                if (statuses[m] != -1)
                    game->progress().setMissionStatus(0, page * 100 + static_cast<int>(m), statuses[m]);
            }
        }
        EXPECT_EQ(game->progress().getCampaignPageStatus(0, c.pageId), c.expected) << "case " << (&c - cases);
    }
}

TEST_F(ProgressTest, StarIndicatorsAndRestrictionStars) {
    ASSERT_TRUE(fly(7));                     // "nobombs": star 2 is settled only at the end
    EXPECT_FALSE(game->isCompletedStar(0));  // a target is left
    EXPECT_TRUE(game->isCompletedStar(1));
    EXPECT_FALSE(game->isCompletedStar(2));
    EXPECT_EQ(game->completedStars(), 1);
    // The indicator reads 2 while a star is open, 0 once it is met and 1 once it has failed.
    EXPECT_EQ(flightView(*game).starStatus(0), 2);
    EXPECT_EQ(flightView(*game).starStatus(1), 0);
    game->setOptionalFailed(1);
    EXPECT_EQ(flightView(*game).starStatus(1), 1);
    // Star 1 is lost and the other two are not, so this gives 2 where completedStars() gave 1.
    EXPECT_EQ(game->stars(), 2);
    EXPECT_FALSE(game->targetFailed(nullptr));
}
