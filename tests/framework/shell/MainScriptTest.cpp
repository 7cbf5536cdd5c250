/*
 * Plays the part of the engine for MainScript: awake, enable and start once, then one update per
 * frame with the duration, touches and back key set on a fake host. The app made by the script
 * writes each call it receives as a short text, so a test can compare content and order in one go.
 * Time is turned into whole ticks at 60 per second and fingers into small slot numbers, and much
 * of the checking is about what is carried over from frame to frame. The last two tests use
 * QGameApp directly, without a script.
 */
#include "framework/shell/MainScript.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"

namespace {

using platform::TouchPhase;

// Records every call the shell makes, as short text.
class RecordingApp : public QGameApp {
public:
    void onTick(int ticks) override { calls.push_back("tick " + std::to_string(ticks)); }
    void onStateChanged(bool running) override { calls.push_back(running ? "running" : "paused"); }
    // Notes whether Context was set at the moment of the call, so an app told too early gives a
    // different text.
    void onCreated() override { calls.push_back(Context ? "created" : "created without context"); }
    void onViewCreated() override { calls.push_back("view"); }
    void onTouch(int index, QTouchType type, float x, float y) override {
        // Indexed by the numeric value of QTouchType, so the order here must match the enum: 0 is
        // up, 1 is down and 2 is move.
        static const char* names[] = {"up", "down", "move"};
        // The casts cut off fractions, so the tests use whole coordinates.
        calls.push_back("touch " + std::to_string(index) + " " + names[static_cast<int>(type)] + " " +
                        std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
    }
    bool onBack() override {
        calls.push_back("back");
        return false;
    }
    std::vector<std::string> calls;
};

class RecordingScript : public MainScript {
public:
    // Borrowed pointer to the app, null until createApp has run. The script receives the owning
    // pointer, so this one is valid only as long as the script keeps its app.
    RecordingApp* recorded = nullptr;

protected:
    std::unique_ptr<QGameApp> createApp() override {
        auto app = std::make_unique<RecordingApp>();
        recorded = app.get();
        return app;
    }
};

class MainScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        // The context is a single instance shared by the tests, and configuration loaded by an
        // earlier one would still be in it. It has to be emptied before awake, which is where the
        // list is read.
        QContext::instance().resources.clear();
        // Must come before awake and start, which already use the host and the content.
        m_attached.attach(services);
        script.awake();
        script.enable();
        script.start();
    }

    // Runs one frame with the given duration and touches; returns the calls it made.
    std::vector<std::string> frame(float seconds, std::vector<platform::TouchEvent> touches = {}, bool back = false) {
        host.frameSeconds = seconds;
        host.frameTouches = std::move(touches);
        host.backPressed = back;
        // Remembers how many calls there were, so that just the ones made by this update are
        // returned.
        size_t before = app().calls.size();
        script.update();
        host.endFrame();
        return std::vector<std::string>(app().calls.begin() + static_cast<long>(before), app().calls.end());
    }

    RecordingApp& app() { return *script.recorded; }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
    // Declared last and therefore destroyed first, while the host and the content it worked with
    // still exist.
    RecordingScript script;
};

TEST_F(MainScriptTest, StartCreatesTheAppAndSetsTheFrameRate) {
    // The view is not created yet at this point; that is left to the first update.
    EXPECT_EQ(app().calls, (std::vector<std::string>{"created"}));
    EXPECT_EQ(host.targetFrameRate, 60);
    EXPECT_EQ(QContext::instance().mono, &script);
}

TEST_F(MainScriptTest, FirstFrameOnlyCreatesTheViewWhateverItsLength) {
    // The touch and the back key of this frame are dropped along with its time, which would
    // otherwise have made 300 ticks.
    EXPECT_EQ(frame(5.0f, {{1, TouchPhase::Began, 10, 10}}, true), (std::vector<std::string>{"view"}));
    // The five seconds are lost: the next short frame gives no tick.
    EXPECT_EQ(frame(0.001f), (std::vector<std::string>{"tick 0"}));
}

// A tick is a sixtieth of a second, and the part of a frame that does not fill a tick is kept for
// the next one. Frames of 1 / 120 are half a tick each, hence 0, 1, 0, 1, while half a second
// gives 30 ticks at once.
TEST_F(MainScriptTest, FrameTimesBecomeWholeTicks) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        {"half-frame steps alternate",
         {1.0f / 120, 1.0f / 120, 1.0f / 120, 1.0f / 120},
         {"tick 0", "tick 1", "tick 0", "tick 1"}},
        {"one long frame", {0.5f}, {"tick 30"}},
        {"thirty frames per second", {1.0f / 30, 1.0f / 30}, {"tick 2", "tick 2"}},
        {"sixty frames per second", {1.0f / 60, 1.0f / 60, 1.0f / 60}, {"tick 1", "tick 1", "tick 1"}},
        {"an infinite frame", {INFINITY}, {"tick " + std::to_string(INT_MIN)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so that no fraction of a tick is left over from the case
        // before.
        RecordingScript fresh;
        fresh.awake();
        fresh.start();
        // The first update creates the view and counts no time, so whatever duration the previous
        // case left in the host does not matter.
        fresh.update();
        std::vector<std::string> seen;
        for (float seconds : c.frames) {
            host.frameSeconds = seconds;
            fresh.update();
            // With no touches and no back key the tick is the last call of the frame.
            seen.push_back(fresh.recorded->calls.back());
        }
        EXPECT_EQ(seen, c.ticks);
    }
}

// A finger keeps its slot number for as long as it is down. A slot freed in the middle becomes -1
// and is not reused, so the third finger gets 2 although 0 is free; the list gets shorter only
// when its last entries are free.
TEST_F(MainScriptTest, FingersTakeSlotsAtTheEndAndFreeThemAsTheListShrinks) {
    frame(0);
    const float h = 720;
    EXPECT_EQ(frame(0, {{100, TouchPhase::Began, 1, h - 1}, {200, TouchPhase::Began, 2, h - 2}}),
              (std::vector<std::string>{"tick 0", "touch 0 down 1 1", "touch 1 down 2 2"}));
    frame(0, {{100, TouchPhase::Ended, 1, h - 1}});
    EXPECT_EQ(script.fingerSlots(), (std::vector<int64_t>{-1, 200}));
    EXPECT_EQ(frame(0, {{300, TouchPhase::Began, 3, h - 3}}).back(), "touch 2 down 3 3");
    EXPECT_EQ(script.fingerSlots(), (std::vector<int64_t>{-1, 200, 300}));
    frame(0, {{200, TouchPhase::Ended, 0, 0}});
    EXPECT_EQ(script.fingerSlots(), (std::vector<int64_t>{-1, -1, 300}));
    // A cancelled touch reaches the app as an up. It frees the last slot, and the two -1 entries
    // before it go as well, which leaves the list empty.
    EXPECT_EQ(frame(0, {{300, TouchPhase::Cancelled, 3, h - 3}}).back(), "touch 2 up 3 3");
    EXPECT_TRUE(script.fingerSlots().empty());
}

TEST_F(MainScriptTest, StationaryFirstPhaseHoldsASlotWithoutAnEvent) {
    frame(0);
    // The finger is taken into slot 0 without the app hearing of it. The slot stays taken in the
    // next frame, which does not list the finger, so the new finger gets 1 and the later move is
    // still reported as 0.
    EXPECT_EQ(frame(0, {{5, TouchPhase::Stationary, 0, 0}}), (std::vector<std::string>{"tick 0"}));
    EXPECT_EQ(frame(0, {{6, TouchPhase::Began, 0, 0}}).back(), "touch 1 down 0 720");
    EXPECT_EQ(frame(0, {{5, TouchPhase::Moved, 0, 0}}).back(), "touch 0 move 0 720");
}

// The host counts y from the bottom edge, so the app gets 720 - y: 720 becomes 0 and 0 becomes
// 720.
TEST_F(MainScriptTest, TouchYIsMeasuredFromTheTopEdge) {
    frame(0);
    EXPECT_EQ(frame(0, {{1, TouchPhase::Began, 40, 720}}).back(), "touch 0 down 40 0");
    EXPECT_EQ(frame(0, {{1, TouchPhase::Ended, 40, 0}}).back(), "touch 0 up 40 720");
}

// The order counts: the app has advanced to the current time before it handles input, and a back
// press is dealt with before the touches of the same frame.
TEST_F(MainScriptTest, BackKeyComesAfterTheTickAndBeforeTouches) {
    frame(0);
    EXPECT_EQ(frame(1.0f / 60, {{1, TouchPhase::Began, 0, 720}}, true),
              (std::vector<std::string>{"tick 1", "back", "touch 0 down 0 0"}));
}

TEST_F(MainScriptTest, PauseAndResumeReachTheAppAsStateChanges) {
    // The flag is turned round on the way: paused true arrives as running false.
    script.applicationPaused(true);
    script.applicationPaused(false);
    EXPECT_EQ(app().calls, (std::vector<std::string>{"created", "paused", "running"}));
}

TEST_F(MainScriptTest, ConfigurationListIsReadOnceWhenTheScriptAwakes) {
    content.add("resources", platform::AssetKind::Data, "name: Skyfray\n");
    // The script from SetUp has already been through awake, so the context is emptied again to
    // start from nothing.
    QContext::instance().resources.clear();
    RecordingScript first;
    first.awake();
    EXPECT_EQ(QContext::instance().getConfiguration("name"), "Skyfray");

    content.add("resources", platform::AssetKind::Data, "other: 1\n");
    RecordingScript second;
    // The list from the first script is still loaded, so the new content is not read and its key
    // stays unknown.
    second.awake();
    EXPECT_FALSE(QContext::instance().getConfiguration("other"));
}

TEST(QGameAppTest, ScreenMatrixMapsPixelsWithYDownward) {
    FakeHost host;
    host.width = 640;
    host.height = 360;
    platform::Platform services;
    services.host = &host;
    AttachedPlatform attached(services);
    QGameApp app;
    platform::Matrix4x4 m = app.getScreenMatrix();
    // Multiplies a matrix row by (x, y, 0, 1), which is why column 2 does not appear and column 3
    // is added as it stands.
    auto clipX = [&](float x, float y) { return m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 3); };
    auto clipY = [&](float x, float y) { return m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 3); };
    // The corners of the 640 x 360 screen must meet the corners of clip space: x runs from -1 to 1
    // and y from 1 down to -1, because pixel rows count downward.
    EXPECT_FLOAT_EQ(clipX(0, 0), -1);
    EXPECT_FLOAT_EQ(clipY(0, 0), 1);
    EXPECT_FLOAT_EQ(clipX(640, 360), 1);
    EXPECT_FLOAT_EQ(clipY(640, 360), -1);
}

TEST(QGameAppTest, KeepScreenOnOnlySwitchesWhenItChanges) {
    FakeHost host;
    platform::Platform services;
    services.host = &host;
    AttachedPlatform attached(services);
    QGameApp app;
    // The screen starts as not kept on, so this call changes nothing, and neither does the second
    // true. One switch is left for the three calls.
    app.keepScreenOn(false);
    app.keepScreenOn(true);
    app.keepScreenOn(true);
    app.close();
    EXPECT_TRUE(host.keptOn);
    EXPECT_EQ(host.screenSwitches, 1);
    EXPECT_TRUE(host.quitRequested);
}

}  // namespace
