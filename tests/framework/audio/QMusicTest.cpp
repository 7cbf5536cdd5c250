/*
 * Checks music playback and its fades, frame by frame, against a fake audio device. `QMusic`
 * starts a fade as a routine, and the shell script's `update` steps it, so `frames(n)` is the
 * clock of these tests: a one-second fade takes about sixty calls. The last test drives
 * `QRoutines` directly, to pin down the stepping that the fades rely on.
 */
#include "framework/audio/QAudioAnchor.h"
#include "framework/audio/QMusic.h"

#include <gtest/gtest.h>

#include "framework/audio/QAudioSource.h"
#include "framework/core/QContext.h"
#include "framework/shell/MainScript.h"
#include "support/FakeAudioDevice.h"
#include "support/FakeHost.h"

namespace {

// The smallest shell that can run: a plain app, with nothing of the game in it.
class SilentScript : public MainScript {
protected:
    std::unique_ptr<QGameApp> createApp() override { return std::make_unique<QGameApp>(); }
};

// The music with a shell that steps its fades once a frame, 60 frames a second.
class QMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.add("sounds/music", platform::AssetKind::Audio, toneWav(220, 0.2f));
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        services.audio = &device;
        QContext::instance().attach(services);
        script.awake();
        script.start();
        // Run before any test begins, so the frames a test counts are all fade steps.
        script.update();  // the first frame: the view
    }
    void TearDown() override {
        // The context outlives the fixture, whose script and services are about to be destroyed.
        QContext::instance().mono = nullptr;
        QContext::instance().attach(platform::Platform{});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) script.update();
    }
    // Dereferences the source unchecked, so call it only while a track is loaded.
    QAudioSource& track() { return *music.musicSource; }

    FakeHost host;
    FakeContent content;
    FakeAudioDevice device;
    SilentScript script;
    QMusic music{QContext::instance()};
};

TEST_F(QMusicTest, PlayStartsALoopingStreamedTrack) {
    ASSERT_TRUE(music.play("sounds/music.mp3", true));
    EXPECT_TRUE(music.isLoaded());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(track().loop());
    EXPECT_TRUE(device.clips.at(device.players.begin()->second.clip).streamed);
    // Playing again replaces the track: still one player.
    ASSERT_TRUE(music.play("sounds/music", true));
    EXPECT_EQ(device.players.size(), 1u);
    EXPECT_EQ(QAudioAnchor::of(QContext::instance()).audioSources().size(), 1u);

    // A failed play does not keep the old track: its player is gone as well.
    EXPECT_FALSE(music.play("sounds/none", true));
    EXPECT_FALSE(music.isLoaded());
    EXPECT_TRUE(device.players.empty());
}

TEST_F(QMusicTest, PauseFadesOutOverOneSecondOfFramesThenPausesAndResumeFadesBackIn) {
    music.play("sounds/music", true);
    music.pause(1);
    EXPECT_NEAR(track().volume(), 59.0f / 60, 1e-4);  // the first step runs at once
    // With the step made inside `pause`, 30 steps of 1/60 are done: half the volume.
    frames(29);
    EXPECT_NEAR(track().volume(), 0.5f, 1e-3);
    EXPECT_TRUE(music.isPlaying());
    // The sixtieth step. The track still counts as playing until the fade ends.
    frames(30);
    EXPECT_NEAR(track().volume(), 0, 1e-4);
    // Sixty steps of a sixtieth in floats land a hair from 0: one more step
    // clamps to 0, the next finds it there and pauses.
    frames(2);
    EXPECT_EQ(track().volume(), 0);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.isLoaded());
    // A finished fade leaves the list, so routines do not pile up over a session.
    EXPECT_EQ(script.routines().count(), 0u);

    // The track plays again at once and is one step up, 1/60, before any frame has run.
    music.resume(1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(track().volume(), 1.0f / 60, 1e-4);
    frames(59);
    EXPECT_NEAR(track().volume(), 1, 1e-4);
    frames(2);
    EXPECT_EQ(track().volume(), 1);
    EXPECT_EQ(script.routines().count(), 0u);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(QMusicTest, ResumingDuringAFadeOutKeepsTheTrackPlaying) {
    music.play("sounds/music", true);
    music.pause(1);
    // 21 steps in, the volume is about 39/60, so the fade out is caught halfway.
    frames(20);
    music.resume(1);
    // Two seconds: a fade out that survived the resume would have reached its pause by now.
    frames(120);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(track().volume(), 1);
}

TEST_F(QMusicTest, WithoutFadeTimeItHappensAtOnceAndStopForgetsTheTrack) {
    music.play("sounds/music", true);
    music.setVolume(0.5f);
    music.pause();
    EXPECT_FALSE(music.isPlaying());
    music.resume();
    EXPECT_TRUE(music.isPlaying());
    // An instant pause and resume keep the volume that was set; they do not go back to 1.
    EXPECT_EQ(track().volume(), 0.5f);
    music.pause(1);
    // Stopped in the middle of a fade, whose routine must not touch the source that is gone.
    music.stop();
    EXPECT_FALSE(music.isLoaded());
    frames(2);  // the cancelled fade touches nothing and is gone
    EXPECT_EQ(script.routines().count(), 0u);
    // Without a track both do nothing, and neither creates a source.
    music.pause(1);
    music.resume(1);
    EXPECT_TRUE(QAudioAnchor::of(QContext::instance()).audioSources().empty());
}

TEST(QRoutinesTest, FirstStepAtOnceThenOneAFrameAndCancelEndsIt) {
    struct Counting : QRoutine {
        int steps = 0;
        int limit = 3;
        // True asks for another step, so with a limit of 3 the third call ends the routine.
        bool step(float) override { return ++steps < limit; }
    };
    QRoutines routines;
    auto counting = std::make_shared<Counting>();
    auto cancelled = std::make_shared<Counting>();
    auto frame = [&routines] {
        // Marks a new frame. Without it `stepAll` treats a routine just started as already
        // stepped, which the bare `stepAll` below relies on.
        routines.beginFrame();
        routines.stepAll(0.1f);
    };
    routines.start(counting, 0.1f);
    EXPECT_EQ(counting->steps, 1);
    frame();
    routines.start(cancelled, 0.1f);
    routines.stepAll(0.1f);  // started in this frame: its next step is in the next
    EXPECT_EQ(cancelled->steps, 1);
    frame();
    cancelled->cancel();
    frame();
    EXPECT_EQ(counting->steps, 3);
    // One step at its start and one in the next frame; the cancel comes before a third.
    EXPECT_EQ(cancelled->steps, 2);
    EXPECT_EQ(routines.count(), 0u);
}

}  // namespace
