/*
 * Checks when a player is asked for a store review, from counting completed missions to running
 * the store's two-stage flow. Game calls add to a counter stored per app version, and a return to
 * the campaign map hands over a request once that counter is high enough. An accepted request
 * records the version, which stops counting and asking until the version changes. The game reaches
 * the service through the global QAppReview::Impl, so the tests swap that pointer. The last two
 * tests cover the plugin behind it: its routine alone, then driven by shell frames.
 */
#include <gtest/gtest.h>

#include "framework/shell/MainScript.h"
#include "game/services/AppReviewPlugin.h"
#include "game/world/MissionFixtures.h"
#include "platform/common/ReviewLog.h"
#include "support/GameParts.h"

namespace {

const std::string COUNT = Skyfray::REVIEW_MISSION_COMPLETED_COUNT;

// Counts a request even when it refuses it, so tests can tell "not asked" from "asked and turned
// down".
class CountingReview : public QAppReview::IAppReview {
public:
    bool request() override {
        ++requests;
        return accepts;
    }
    int requests = 0;
    bool accepts = true;
};

// Impl points at a member of this fixture, so the destructor must clear it or the global would
// dangle into the next test.
class ReviewTest : public MissionTest {
protected:
    ReviewTest() { QAppReview::Impl = &review; }
    ~ReviewTest() override { QAppReview::Impl = nullptr; }
    // Returns -1 when the key was never written, which a stored 0 could not show.
    int stored(const std::string& version) {
        auto found = preferences.ints.find(COUNT + version);
        return found == preferences.ints.end() ? -1 : found->second;
    }

    CountingReview review;
};

TEST_F(ReviewTest, EveryMissionWhoseObjectivesAreMetCountsOnce) {
    ASSERT_TRUE(fly(0));  // no targets: met on the first batch
    game->onTick(1);
    game->onTick(1);
    EXPECT_EQ(stored("1.1.11"), 1);
}

TEST_F(ReviewTest, ThreeCompletionsThenTheMapAskOnceAndTheCountingStops) {
    EXPECT_EQ(game->reviewCount(COUNT, 1), 1);
    EXPECT_EQ(game->reviewCount(COUNT, 1), 2);
    screenContext(*game).onReturnToCampaign();
    EXPECT_EQ(review.requests, 0);  // two are not enough
    EXPECT_EQ(game->reviewCount(COUNT, 1), 3);
    screenContext(*game).onReturnToCampaign();
    EXPECT_EQ(review.requests, 1);
    EXPECT_EQ(preferences.strings.at("REVIEW_VERSION"), "1.1.11");

    // The version is now recorded, so the call returns 0 and adds nothing: the stored 3 stays as
    // it was.
    EXPECT_EQ(game->reviewCount(COUNT, 1), 0);
    EXPECT_EQ(stored("1.1.11"), 3);
    screenContext(*game).onReturnToCampaign();
    EXPECT_EQ(review.requests, 1);
}

TEST_F(ReviewTest, ANewVersionCountsFromZeroAndLeavesTheOldCounter) {
    preferences.strings["REVIEW_VERSION"] = "1.1.11";
    preferences.ints[COUNT + "1.1.11"] = 3;
    // The recorded version no longer matches the host's, so counting resumes under a new key,
    // COUNT + "1.2.0".
    host.versionText = "1.2.0";
    EXPECT_EQ(game->reviewCount(COUNT), 0);
    EXPECT_EQ(game->reviewCount(COUNT, 1), 1);
    EXPECT_EQ(stored("1.1.11"), 3);
    EXPECT_EQ(stored("1.2.0"), 1);
}

TEST_F(ReviewTest, ReadingTheCountNeverWrites) {
    EXPECT_EQ(game->reviewCount(COUNT, 0), 0);
    EXPECT_EQ(game->reviewCount(COUNT, -2), 0);
    EXPECT_EQ(stored("1.1.11"), -1);
}

TEST_F(ReviewTest, WithoutAServiceNothingIsStoredAndTheNextVisitTriesAgain) {
    // 5 is already past the threshold of 3, so whether a request succeeds depends on the service
    // alone.
    preferences.ints[COUNT + "1.1.11"] = 5;
    QAppReview::Impl = nullptr;
    game->requestReview(COUNT, 3);
    review.accepts = false;
    QAppReview::Impl = &review;
    game->requestReview(COUNT, 3);  // handed over but refused
    EXPECT_EQ(preferences.strings.count("REVIEW_VERSION"), 0u);
    review.accepts = true;
    game->requestReview(COUNT, 3);
    // The refused and the accepted call make two; the one without a service reached nobody.
    EXPECT_EQ(review.requests, 2);
    EXPECT_EQ(preferences.strings.at("REVIEW_VERSION"), "1.1.11");
}

// A store whose answers come when the test says.
class ScriptedStore : public platform::ReviewService {
public:
    void requestReviewFlow() override { ++flowRequests; }
    Progress reviewFlowProgress() const override { return flow; }
    void launchReviewFlow() override { ++launches; }
    Progress launchProgress() const override { return launch; }

    // Both stages start Pending, so the routine waits until a test moves them on.
    Progress flow = Progress::Pending, launch = Progress::Pending;
    int flowRequests = 0, launches = 0;
};

TEST(ReviewRoutineTest, AsksWaitsLaunchesWhenTheFlowCameAndEnds) {
    ScriptedStore store;
    AppReviewPlugin::ReviewRoutine routine(&store);
    EXPECT_TRUE(routine.step(0));
    // Still pending: this step waits and must not request the flow a second time.
    EXPECT_TRUE(routine.step(0));
    EXPECT_EQ(store.flowRequests, 1);
    EXPECT_EQ(store.launches, 0);
    store.flow = ScriptedStore::Progress::Done;
    EXPECT_TRUE(routine.step(0));
    EXPECT_EQ(store.launches, 1);
    EXPECT_TRUE(routine.step(0));
    store.launch = ScriptedStore::Progress::Failed;  // declined: it ends all the same
    EXPECT_FALSE(routine.step(0));

    ScriptedStore failing;
    failing.flow = ScriptedStore::Progress::Failed;
    AppReviewPlugin::ReviewRoutine failed(&failing);
    // A failed flow ends the routine within its first step, before any launch.
    EXPECT_FALSE(failed.step(0));
    EXPECT_EQ(failing.launches, 0);
}

class PluginScript : public MainScript {
protected:
    std::unique_ptr<QGameApp> createApp() override { return std::make_unique<QGameApp>(); }
};

TEST(AppReviewPluginTest, RegistersWhenTheShellStartsAndRunsTheFlowOverFrames) {
    FakeHost host;
    std::vector<std::string> lines;
    // The log writes into lines by reference, so lines must be declared first and outlive it.
    platform::ReviewLog store([&lines](const std::string& line) { lines.push_back(line); });
    platform::Platform services;
    services.host = &host;
    services.review = &store;
    QContext::instance().attach(services);
    AppReviewPlugin plugin;
    {
        PluginScript script;
        script.awake();
        script.start();
        plugin.Initialize();
        EXPECT_EQ(QAppReview::Impl, &plugin);
        EXPECT_TRUE(QAppReview::request());
        // Each update is one frame; three are enough for the routine to finish and leave the list.
        for (int i = 0; i < 3; ++i) script.update();
        EXPECT_EQ(script.routines().count(), 0u);
    }
    EXPECT_EQ(store.launches(), 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("review"), std::string::npos);
    // The context is a singleton that outlives this test, so it must let go of the local host and
    // store.
    QContext::instance().attach(platform::Platform{});
}

}  // namespace
