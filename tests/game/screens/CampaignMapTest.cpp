// What the campaign map reveals for the stored progress.
#include "game/screens/CampaignMap.h"

#include "framework/data/QXmlObject.h"
#include "game/world/MissionFixtures.h"

namespace {

constexpr int W = 1280, H = 720;

// Map images 1000 x 500: drawn 1152 x 576, centred.
QSize mapImage(int) { return QSize(1000, 500); }

// A page element of `count` missions at x = 0.1, 0.2, ... on one line.
std::string page(int count, const std::string& extraAt = "") {
    std::string text = "<page>";
    for (int i = 0; i < count; ++i)
        text += "<mission x=\"0." + std::to_string(i + 1) + "\" y=\"0.5\"" +
                (extraAt == std::to_string(i) ? " extra=\"1\"" : "") + "/>";
    return text + "</page>";
}

class CampaignMapTest : public MissionTest {
protected:
    // Starting the game has marked its first mission started: forget it.
    void SetUp() override { preferences.ints.clear(); }
    void setStatuses(int pageId, std::initializer_list<int> statuses) {
        int mission = 0;
        for (int status : statuses) {
            if (status != -1)
                preferences.setInt(CampaignProgress::getMissionTag("status_", 0, pageId * 100 + mission), status);
            ++mission;
        }
    }
    std::vector<CampaignMap::Page> walk(const std::string& pages) {
        const QXmlObject campaign = QXmlObject::read("<campaign>" + pages + "</campaign>");
        return CampaignMap::walk(campaign, 0, QSize(W, H), mapImage, *game);
    }
    static std::vector<int> shown(const CampaignMap::Page& p) {
        std::vector<int> missions;
        for (const auto& pin : p.pins) missions.push_back(pin.mission);
        return missions;
    }
};

TEST_F(CampaignMapTest, FreshProgressShowsOnlyTheFirstMissionWithUnlitStars) {
    const auto pages = walk(page(3) + page(3));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(shown(pages[0]), std::vector<int>{0});
    EXPECT_EQ(pages[0].pins[0].status, -1);
    EXPECT_EQ(pages[0].moreStars, 0);
    // The pin lies on the centred map image: x 0.1 of 1152 after a margin of 64.
    EXPECT_FLOAT_EQ(pages[0].pins[0].at.x, 0.1f * 1152 + 64);
    EXPECT_FLOAT_EQ(pages[0].pins[0].at.y, 0.5f * 576 + 72);
    // One path, from the left edge to the first pin.
    ASSERT_EQ(pages[0].paths.size(), 1u);
    EXPECT_FLOAT_EQ(pages[0].paths[0].from.x, 0.02f * W);
    EXPECT_EQ(game->progress().pageSizes().size(), 1u);
}

TEST_F(CampaignMapTest, EachCompletedMissionRevealsTheNext) {
    struct Case {
        std::initializer_list<int> statuses;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {{1}, {0, 1}},        // one star opens the second
        {{0}, {0}},           // started is not completed
        {{4, 2}, {0, 1, 2}},  // any star counts
    };
    for (const Case& c : cases) {
        preferences.ints.clear();
        setStatuses(0, c.statuses);
        const auto pages = walk(page(4));
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(shown(pages[0]), c.shown);
    }
}

TEST_F(CampaignMapTest, StarsOnAPageOfFiveDecideTheNextPage) {
    struct Case {
        std::initializer_list<int> statuses;  // 8, 9 and 10 stars
        size_t pages;
        int moreStars;
        const char* text;
    };
    const Case cases[] = {
        {{7, 3, 1, 1, 1}, 1, 2, "2 more stars required"},
        {{7, 3, 3, 1, 1}, 1, 1, "1 more star required"},
        {{7, 3, 3, 3, 1}, 2, 0, nullptr},
    };
    for (const Case& c : cases) {
        preferences.ints.clear();
        setStatuses(0, c.statuses);
        const auto pages = walk(page(5) + page(5) + page(5));
        ASSERT_EQ(pages.size(), c.pages);
        EXPECT_EQ(shown(pages[0]).size(), 5u);
        EXPECT_EQ(pages[0].moreStars, c.moreStars);
        if (c.text) {
            EXPECT_EQ(CampaignMap::moreStarsText(c.moreStars), c.text);
        }
        if (c.pages == 2) {
            // A path leads from the last pin to the right edge of the first page.
            const CampaignMap::Path& out = pages[0].paths.back();
            EXPECT_FLOAT_EQ(out.from.x, pages[0].pins.back().at.x);
            EXPECT_FLOAT_EQ(out.to.x, 0.98f * W);
            EXPECT_FLOAT_EQ(out.to.y, 0.5f * H);
            EXPECT_EQ(shown(pages[1]), std::vector<int>{0});
        }
    }
}

TEST_F(CampaignMapTest, ExtraMissionsWaitForThreeStarsEverywhereBeforeThemAndGetNoPath) {
    // Missions 0, 1, the extra 2, then 3.
    setStatuses(0, {7, 3});
    auto pages = walk(page(4, "2"));
    EXPECT_EQ(shown(pages[0]), (std::vector<int>{0, 1, 3}));

    preferences.ints.clear();
    setStatuses(0, {7, 7});
    pages = walk(page(4, "2"));
    EXPECT_EQ(shown(pages[0]), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(pages[0].pins[2].extra);
    // Paths: edge to 0, 0 to 1, then 1 straight to 3, past the extra mission.
    ASSERT_EQ(pages[0].paths.size(), 3u);
    EXPECT_FLOAT_EQ(pages[0].paths[2].from.x, pages[0].pins[1].at.x);
    EXPECT_FLOAT_EQ(pages[0].paths[2].to.x, pages[0].pins[3].at.x);
}

TEST_F(CampaignMapTest, LabelsCountEveryChildOfThePageAndEmptyPagesKeepTheirNumber) {
    setStatuses(1, {});
    const auto pages = walk("<page><note/></page>" + std::string("<page><deco/><mission x=\"0.5\" y=\"0.5\"/></page>"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].page, 1);
    EXPECT_EQ(pages[0].pins[0].label, 2);
    ASSERT_EQ(game->progress().pageSizes().size(), 2u);
    EXPECT_EQ(game->progress().pageSizes()[0].value, 0);
}

TEST(CampaignMapPath, DotsEveryFiftiethOfTheWidthAndNoneOnAShortSegment) {
    EXPECT_TRUE(CampaignMap::pathDots(QPointF(0, 0), QPointF(20, 0), W).empty());
    const auto dots = CampaignMap::pathDots(QPointF(100, 100), QPointF(100 + 5 * 25.6f, 100), W);
    ASSERT_EQ(dots.size(), 5u);
    EXPECT_FLOAT_EQ(dots[0].x, 100);
    EXPECT_NEAR(dots[4].x, 100 + 4 * 25.6f, 1e-3);
}

}  // namespace
