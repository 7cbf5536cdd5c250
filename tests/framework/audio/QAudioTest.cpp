/*
 * Checks how `QAudio` turns play requests into calls on an audio device, and how the decoder
 * accepts or refuses sound bytes. The fixture attaches a fake host, content and device to the
 * shared context, so a test acts through `audio` and then reads the result from the device's
 * players and one-shots, from the anchor's list of sources or from the host's log. The decoder
 * test needs none of this and passes bytes straight to `decodeSound`.
 */
#include "framework/audio/QAudio.h"
#include "framework/audio/QAudioAnchor.h"

#include <gtest/gtest.h>

#include "framework/audio/QAudioSource.h"
#include "framework/audio/SoundDecoder.h"
#include "framework/core/QContext.h"
#include "support/FakeAudioDevice.h"
#include "support/FakeHost.h"

namespace {

class QAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.add("sounds/tone", platform::AssetKind::Audio, toneWav(440, 0.1f));
        attach(&device);
    }
    // The context is shared and outlives the fixture, so its pointers to the fakes are dropped
    // before they are destroyed.
    void TearDown() override { QContext::instance().attach(platform::Platform{}); }

    // Apart from `SetUp` so that a test can attach again with no device while host and content
    // stay.
    void attach(platform::AudioDevice* audioDevice) {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        services.audio = audioDevice;
        QContext::instance().attach(services);
    }

    FakeHost host;
    FakeContent content;
    FakeAudioDevice device;
    QAudio audio{QContext::instance()};
};

// A `Once` effect hands back no instance, so it cannot be stopped or changed later. Its left and
// right volumes reach the device as given, not turned into volume and pan.
TEST_F(QAudioTest, OnceEffectsShareTheFirstPlayerAndKeepTheirTwoVolumes) {
    std::optional<QSound> sound = audio.loadSound("sounds/tone.ogg");
    ASSERT_TRUE(sound);
    EXPECT_FALSE(audio.playSound(&*sound, 1, 0.5f, 0, QAudio::PlayMode::Once));
    EXPECT_FALSE(audio.playSound(&*sound, 0.25f, 1, 0, QAudio::PlayMode::Once));
    EXPECT_EQ(device.players.size(), 1u);
    ASSERT_EQ(device.oneShots.size(), 2u);
    EXPECT_EQ(device.oneShots[0].player, device.oneShots[1].player);
    EXPECT_FLOAT_EQ(device.oneShots[0].left, 1);
    EXPECT_FLOAT_EQ(device.oneShots[0].right, 0.5f);
    EXPECT_FLOAT_EQ(device.oneShots[1].left, 0.25f);
}

TEST_F(QAudioTest, LoopAndNormalGetPlayersOfTheirOwn) {
    std::optional<QSound> sound = audio.loadSound("sounds/tone");
    std::optional<QSoundInstance> loop = audio.playSound(&*sound, 1, 1, 100, QAudio::PlayMode::Loop);
    std::optional<QSoundInstance> once = audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Normal);
    ASSERT_TRUE(loop && once);
    EXPECT_EQ(device.players.size(), 2u);
    EXPECT_EQ(QAudioAnchor::of(QContext::instance()).audioSources().size(), 2u);
    EXPECT_TRUE(loop->src->loop());
    EXPECT_FALSE(once->src->loop());
    EXPECT_TRUE(loop->src->isPlaying());

    // Stopping clears `src` in the caller's instance and takes the source off the anchor, two
    // sources becoming one; the second call finds `src` empty.
    audio.stopSound(*loop);
    EXPECT_FALSE(loop->src);
    EXPECT_EQ(QAudioAnchor::of(QContext::instance()).audioSources().size(), 1u);
    audio.stopSound(*loop);  // twice is harmless
}

// The expected volume is the mean of the two sides and the pan is (right - left) / (left + right).
// For 1 and 0.5 that is 0.75 and -0.5 / 1.5 = -1/3. At 0 and 0 the division has no answer, so the
// order of the rows matters.
TEST_F(QAudioTest, TwoVolumesBecomeAVolumeAndAPanTowardTheLouderSide) {
    std::optional<QSound> sound = audio.loadSound("sounds/tone");
    QSoundInstance si = *audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Loop);
    struct Case {
        float left, right, volume, pan;
    };
    // Both at 0 keeps the pan of the row before.
    for (const Case& c : {Case{1, 1, 1, 0}, Case{1, 0, 0.5f, -1}, Case{0, 1, 0.5f, 1}, Case{1, 0.5f, 0.75f, -1.0f / 3},
                          Case{0, 0, 0, -1.0f / 3}}) {
        audio.setVolume(si, c.left, c.right);
        EXPECT_FLOAT_EQ(si.src->volume(), c.volume) << c.left << " " << c.right;
        EXPECT_FLOAT_EQ(si.src->panStereo(), c.pan) << c.left << " " << c.right;
    }
    audio.setRate(si, 0.8f);
    EXPECT_FLOAT_EQ(si.src->pitch(), 0.8f);
}

TEST_F(QAudioTest, DisabledOrWithoutAClipNothingPlays) {
    std::optional<QSound> sound = audio.loadSound("sounds/tone");
    audio.setEnabled(false);
    EXPECT_FALSE(audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Loop));
    // Its result would be empty even when enabled, so the empty `oneShots` at the end is what
    // proves it silent.
    audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Once);
    audio.setEnabled(true);
    EXPECT_FALSE(audio.playSound(nullptr, 1, 1, 0, QAudio::PlayMode::Loop));
    QSound empty;
    EXPECT_FALSE(audio.playSound(&empty, 1, 1, 0, QAudio::PlayMode::Once));
    // Refused calls must not even create a player.
    EXPECT_TRUE(device.players.empty());
    EXPECT_TRUE(device.oneShots.empty());
}

TEST_F(QAudioTest, PauseAndResumeReachEveryPlayerOfTheAnchor) {
    std::optional<QSound> sound = audio.loadSound("sounds/tone");
    // Two sources, so that pausing just the latest one would fail.
    audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Loop);
    audio.playSound(&*sound, 1, 1, 0, QAudio::PlayMode::Loop);
    audio.pause();
    for (const auto& [handle, p] : device.players) EXPECT_TRUE(p.paused);
    audio.resume();
    for (const auto& [handle, p] : device.players) EXPECT_FALSE(p.paused);
}

// Four failed loads give two log lines, one per sound. The line carries the asset name, without
// the extension the caller wrote.
TEST_F(QAudioTest, AMissingSoundPlaysNothingAndIsLoggedOnce) {
    EXPECT_FALSE(audio.loadSound("sounds/nothing.ogg"));
    EXPECT_FALSE(audio.loadSound("sounds/nothing.ogg"));
    content.add("sounds/noise", platform::AssetKind::Audio, "not a sound at all");
    EXPECT_FALSE(audio.loadSound("sounds/noise"));
    EXPECT_FALSE(audio.loadSound("sounds/noise"));
    ASSERT_EQ(host.logLines.size(), 2u);
    EXPECT_EQ(host.logLines[0], "sounds/nothing: sound: no such sound; nothing plays");
    EXPECT_EQ(host.logLines[1], "sounds/noise: sound: neither Ogg Vorbis nor WAV; nothing plays");
}

TEST_F(QAudioTest, WithoutADeviceEverythingIsSilentAndQuiet) {
    attach(nullptr);
    EXPECT_FALSE(audio.loadSound("sounds/tone"));
    // No sound can be loaded here, so the source comes straight from the anchor to reach the
    // volume and playing calls without a device.
    QSoundInstance si{QAudioAnchor::of(QContext::instance()).addAudioSource()};
    audio.setVolume(si, 1, 0);
    EXPECT_FALSE(si.src->isPlaying());
    audio.pause();
    // A missing device is a normal state, not a problem to report.
    EXPECT_TRUE(host.logLines.empty());
}

TEST(SoundDecoderTest, ReadsPcmWavAndSaysWhatElseIsWrong) {
    const std::string wav = toneWav(440, 0.5f, 0.5f, 22050);
    std::string problem;
    auto sound = decodeSound(std::vector<uint8_t>(wav.begin(), wav.end()), problem);
    ASSERT_TRUE(sound) << problem;
    EXPECT_EQ(sound->channels, 1);
    EXPECT_EQ(sound->sampleRate, 22050);
    // Half a second at 22050 frames a second.
    EXPECT_EQ(sound->frames(), 11025u);

    struct Case {
        std::string bytes, problem;
    };
    std::string floatWav = wav;
    // In a WAV file whose format chunk comes first, the format tag starts at byte 20: 12 bytes of
    // RIFF header, then 8 of chunk header.
    floatWav[20] = 3;  // format 3: floating point
    // 12 bytes of RIFF header and 24 of format chunk: the cut falls just before the sound data.
    std::string truncated = wav.substr(0, 36);
    for (const Case& c : {Case{"", "neither"}, Case{floatWav, "not 8- or 16-bit PCM"},
                          Case{truncated, "without sound data"}, Case{"OggS and then nonsense", "not Vorbis"}}) {
        // Text left from the row before could otherwise satisfy the search below.
        problem.clear();
        EXPECT_FALSE(decodeSound(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()), problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
