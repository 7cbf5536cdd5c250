#include "framework/audio/QAudioAnchor.h"
#include "game/audio/GameAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "framework/audio/QAudioSource.h"
#include "framework/shell/QRandom.h"
#include "game/world/MissionFixtures.h"
#include "support/FakeAudioDevice.h"
#include "support/GameParts.h"

namespace {

TEST(GameAudioFormulaTest, TheStereoFieldIsCentredOnTheMiddleOfTheView) {
    // 1280 wide: a = 320; the view's left edge at 1000, its middle at 1640,
    // so the left channel's reference point is 1320 and the right one's 1960.
    struct Case {
        float x, left, right;
    };
    for (const Case& c :
         {Case{1640, 1, 1}, Case{1320, 1, 2.0f / 3}, Case{1960, 2.0f / 3, 1}, Case{1000, 1, 0.5f}, Case{2280, 0.5f, 1},
          Case{1320 - 9 * 320, 0.2f, 2.0f / 12}, Case{1960 + 9 * 320, 2.0f / 12, 0.2f}}) {
        const GameAudio::StereoVolumes v = GameAudio::placement(c.x, 1000, 1280);
        EXPECT_NEAR(v.left, c.left, 1e-5) << c.x;
        EXPECT_NEAR(v.right, c.right, 1e-5) << c.x;
    }
    // Mirror images sound mirrored, whichever side of the middle.
    for (float d : {0.0f, 100.0f, 640.0f, 3000.0f}) {
        const GameAudio::StereoVolumes l = GameAudio::placement(1640 - d, 1000, 1280);
        const GameAudio::StereoVolumes r = GameAudio::placement(1640 + d, 1000, 1280);
        EXPECT_NEAR(l.left, r.right, 1e-5) << d;
        EXPECT_NEAR(l.right, r.left, 1e-5) << d;
    }
}

TEST(GameAudioFormulaTest, TheEngineFollowsThrottleSpeedClimbAndDiveOverTheWholeFlight) {
    constexpr float full = GameAudio::FULL_SPEED;
    auto level = [](float vx, float vy, float thrust, float scale = 1) {
        return GameAudio::engineLevel(PointF3{vx * scale, vy * scale, 0}, scale, thrust, true);
    };
    // Faster is higher, from standing to a fast dive's speed, never held at a cap.
    float previous = 0;
    for (float speed : {0.0f, 0.25f * full, 0.5f * full, 0.75f * full, full, 1.2f * full}) {
        const GameAudio::EngineLevel l = level(speed, 0, 1);
        EXPECT_GT(l.rate, previous + 0.03f) << speed;
        EXPECT_GE(l.rate, GameAudio::MIN_RATE);
        EXPECT_LT(l.rate, GameAudio::MAX_RATE) << speed;
        EXPECT_LE(l.volume, 0.5f);
        previous = l.rate;
    }
    // The throttle: full, braking, none.
    EXPECT_GT(level(full, 0, 1).rate, level(full, 0, 0.6f).rate);
    EXPECT_GT(level(full, 0, 0.6f).rate, level(full, 0, 0).rate);
    EXPECT_GT(level(full, 0, 1).volume, level(full, 0, 0).volume);
    // At one speed: a dive spins it up, a climb drags it down and is louder.
    const float d = full / std::sqrt(2.0f);
    EXPECT_GT(level(d, d, 1).rate, level(full, 0, 1).rate);
    EXPECT_LT(level(d, -d, 1).rate, level(full, 0, 1).rate);
    EXPECT_GT(level(d, -d, 1).volume, level(full, 0, 1).volume);
    // The same flight on a larger screen sounds the same; outside the flight, silence.
    EXPECT_FLOAT_EQ(level(full, 2, 1, 2.5f).rate, level(full, 2, 1).rate);
    const GameAudio::EngineLevel grounded = GameAudio::engineLevel(PointF3{3, 0, 0}, 1, 1, false);
    EXPECT_EQ(grounded.rate, 0);
    EXPECT_EQ(grounded.volume, 0);
}

// The real game with a recording audio device and a tone for every sound it asks for.
class GameAudioTest : public MissionTest {
protected:
    GameAudioTest() {
        for (const char* name :
             {"sounds/hit", "sounds/completed", "sounds/spitfire-engine", "sounds/music", "sounds/ambience"})
            content.add(name, platform::AssetKind::Audio, toneWav(300, 0.05f));
        platform::Platform services = QContext::instance().platform();
        services.audio = &device;
        QContext::instance().attach(services);
    }
    // The game lets go of its sounds while the device is still there.
    ~GameAudioTest() override {
        game.reset();
        QContext::instance().attach(platform::Platform{});
    }
    GameAudio& audio() { return screenContext(*game).audio(); }
    const FakeAudioDevice::Player* engine() {
        if (!audio().m_engineSound || !audio().m_engineSound->src) return nullptr;
        for (const auto& [handle, p] : device.players)
            if (p.looping && device.clips.count(p.clip)) return &p;
        return nullptr;
    }

    FakeAudioDevice device;
};

TEST_F(GameAudioTest, EffectsAreLoadedOnceButCompletedEveryTime) {
    audio().playSound("hit", nullptr);
    audio().playSound("hit", nullptr);
    EXPECT_EQ(device.clips.size(), 1u);
    audio().playSound("completed", nullptr, false);
    audio().playSound("completed", nullptr, false);
    EXPECT_EQ(audio().m_sounds.count("completed"), 0u);
    EXPECT_EQ(device.oneShots.size(), 4u);
    EXPECT_NE(device.oneShots[2].clip, device.oneShots[3].clip);  // loaded again
    audio().playSound("missing", nullptr);
    audio().playSound("missing", nullptr);
    // A sound without content plays nothing and leaves no entry behind, so the count stays at the
    // four earlier shots.
    EXPECT_EQ(device.oneShots.size(), 4u);
    EXPECT_EQ(audio().m_sounds.count("missing"), 0u);
}

TEST_F(GameAudioTest, AnEffectIsPlacedByItsObjectOnTheScreen) {
    ASSERT_TRUE(fly(0));
    // The player at the middle of the view sounds equal in both channels,
    // and a quarter screen left of it louder on the left.
    game->camera().m_x = player().pos().x - 0.5f * game->screenSize().width;
    audio().playSound("hit", &player());
    game->camera().m_x += 0.25f * game->screenSize().width;
    audio().playSound("hit", &player());
    ASSERT_EQ(device.oneShots.size(), 2u);
    EXPECT_FLOAT_EQ(device.oneShots[0].left, device.oneShots[0].right);
    EXPECT_FLOAT_EQ(device.oneShots[1].left, 1);
    EXPECT_NEAR(device.oneShots[1].right, 2.0f / 3, 1e-5);
}

TEST_F(GameAudioTest, WorldSoundsVaryTheirPitchRepeatablyWithoutTouchingTheFlightsDice) {
    ASSERT_TRUE(fly(0));
    auto burst = [&] {
        QRandom::shared().seed(7);
        for (int shot = 0; shot < 10; ++shot) audio().playSound("hit", &player());
        return QRandom::shared().next(1000000);
    };
    const int32_t after = burst();
    QRandom::shared().seed(7);
    EXPECT_EQ(after, QRandom::shared().next(1000000));
    ASSERT_EQ(device.oneShots.size(), 10u);
    std::set<float> pitches;
    for (const auto& shot : device.oneShots) {
        EXPECT_NEAR(shot.pitch, 1, GameAudio::PITCH_SPREAD + 1e-6);
        pitches.insert(shot.pitch);
    }
    EXPECT_GE(pitches.size(), 8u);
    // A game started again plays the same pitches.
    std::vector<float> first;
    for (const auto& shot : device.oneShots) first.push_back(shot.pitch);
    device.oneShots.clear();
    GameAudio again(*game);
    again.onCreated(QContext::instance(), nullptr);
    for (int shot = 0; shot < 10; ++shot) again.playSound("hit", &player());
    ASSERT_EQ(device.oneShots.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(device.oneShots[i].pitch, first[i]);
    // The interface's sounds keep their pitch.
    audio().playSound("hit", nullptr);
    EXPECT_EQ(device.oneShots.back().pitch, 1);
}

TEST_F(GameAudioTest, TheAirfieldIsHeardAroundTheFlightAndPlaysOnThroughThePause) {
    auto ambience = [&]() -> const FakeAudioDevice::Player* {
        if (!audio().m_ambience || !audio().m_ambience->src) return nullptr;
        for (const auto& [handle, p] : device.players)
            if (p.looping && &p != engine()) return &p;
        return nullptr;
    };
    ASSERT_TRUE(fly(0));
    game->setMode(SkyfrayEngine::Mode::Paused);  // before the start
    game->onTick(6);
    ASSERT_TRUE(ambience());
    const float rising = ambience()->volume;
    EXPECT_GT(rising, 0);
    game->onTick(120);
    EXPECT_FLOAT_EQ(ambience()->volume, GameAudio::AMBIENCE_VOLUME);
    EXPECT_GT(ambience()->volume, rising);
    // The pause menu pauses every sound; the airfield plays on.
    game->setMode(SkyfrayEngine::Mode::Play);
    controlCommands(*game).openPauseMenu();
    game->onTick(10);  // the engine's fade-out
    EXPECT_TRUE(engine()->paused);
    EXPECT_TRUE(ambience()->playing && !ambience()->paused);
    // The application in the background: silence, until it is back.
    game->onStateChanged(false);
    game->onTick(1);
    EXPECT_TRUE(ambience()->paused);
    game->onStateChanged(true);
    game->onTick(1);
    EXPECT_FALSE(ambience()->paused);
    // Flying again, it fades and goes.
    game->setMode(SkyfrayEngine::Mode::Play);
    audio().startAudio();
    game->onTick(6);
    ASSERT_TRUE(ambience());
    EXPECT_LT(ambience()->volume, GameAudio::AMBIENCE_VOLUME);
    game->onTick(120);
    EXPECT_FALSE(ambience());
}

TEST_F(GameAudioTest, TheEngineLoopFollowsThePlayerAndFallsSilentOutsideTheFlight) {
    ASSERT_TRUE(fly(0));
    player().speed = PointF3{3, -1, 0};
    game->onTick(1);
    const FakeAudioDevice::Player* loop = engine();
    ASSERT_TRUE(loop);
    const GameAudio::EngineLevel level =
        GameAudio::engineLevel(player().speed, game->scale(), player().acc / GameAudio::FULL_THRUST, true);
    EXPECT_FLOAT_EQ(loop->pitch, level.rate);
    EXPECT_FLOAT_EQ(loop->volume, level.volume);
    EXPECT_FLOAT_EQ(loop->pan, 0);
    EXPECT_TRUE(loop->playing);

    // The flight's end: the engine dies away over a short fade, never cut.
    auto fadesOut = [&](const char* when) {
        const float full = engine()->volume;
        ASSERT_GT(full, 0) << when;
        game->onTick(3);  // 0.05 s
        EXPECT_GT(engine()->volume, 0.4f * full) << when;
        EXPECT_LT(engine()->volume, 0.75f * full) << when;
        EXPECT_FALSE(engine()->paused) << when;
        game->onTick(5);  // past the fade's end
        EXPECT_EQ(engine()->volume, 0) << when;
    };
    game->setMode(SkyfrayEngine::Mode::Completed);
    fadesOut("landed");
    EXPECT_FALSE(engine()->paused) << "silent, not paused";

    // The pause menu (and the background) pause every sound; the engine
    // first dies away, then pauses.
    game->setMode(SkyfrayEngine::Mode::Play);
    audio().startAudio();
    game->onTick(1);
    controlCommands(*game).openPauseMenu();
    EXPECT_FALSE(engine()->paused);
    fadesOut("paused");
    EXPECT_TRUE(engine()->paused);
    game->setMode(SkyfrayEngine::Mode::Failed);
    audio().startAudio();
    EXPECT_FALSE(engine()->paused);
    EXPECT_EQ(engine()->volume, 0);
}

TEST_F(GameAudioTest, DisabledAudioLeavesTheLoopAloneAndTheSwitchIsStored) {
    ASSERT_TRUE(fly(0));
    game->onTick(1);
    const float pitch = engine()->pitch;
    audio().m_audio->setEnabled(false);
    player().speed = PointF3{9, 0, 0};
    audio().adjustSounds();
    EXPECT_EQ(engine()->pitch, pitch);
    audio().playSound("hit", nullptr);
    EXPECT_TRUE(device.oneShots.empty());

    audio().setAudioEnabled(false);
    EXPECT_EQ(preferences.ints.at("sounds"), 0);
    EXPECT_FALSE(audio().m_engineSound);
    EXPECT_TRUE(QAudioAnchor::of(QContext::instance()).audioSources().empty());
    audio().setAudioEnabled(true);
    EXPECT_EQ(preferences.ints.at("sounds"), 1);
    EXPECT_TRUE(audio().isAudioEnabled());
}

TEST_F(GameAudioTest, MusicPlaysOnlyWithoutAMissionAndFadesOnPause) {
    ASSERT_TRUE(fly(0));
    audio().playMusic(true);
    EXPECT_FALSE(audio().m_music->isLoaded());
    screenContext(*game).onReturnToCampaign();
    EXPECT_TRUE(audio().m_music->isPlaying());
    // Without a shell stepping the fades they end at once.
    game->onStateChanged(false);
    EXPECT_FALSE(audio().m_music->isPlaying());
    game->onStateChanged(true);
    EXPECT_TRUE(audio().m_music->isPlaying());
    EXPECT_EQ(audio().m_music->musicSource->volume(), 1);

    audio().setAudioEnabled(false);
    EXPECT_FALSE(audio().m_music->isLoaded());
    audio().playMusic(true);
    EXPECT_FALSE(audio().m_music->isLoaded());
}

TEST(GameAudioSettingTest, TheSwitchIsReadWhenTheGameIsCreated) {
    for (int stored : {0, 1, 2}) {
        FakeHost host;
        FakePreferences preferences;
        preferences.ints["sounds"] = stored;
        platform::Platform services;
        services.host = &host;
        services.preferences = &preferences;
        QContext::instance().attach(services);
        Skyfray game;
        game.onCreated();
        EXPECT_EQ(screenContext(game).audio().isAudioEnabled(), stored != 0) << stored;
        QContext::instance().attach(platform::Platform{});
    }
}

}  // namespace
