#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

struct AlState;

// The audio device on OpenAL 1.1 (OpenAL Soft on the desktop, the
// browser's OpenAL on the web). Extensions are used only when the device
// offers them.
//
// Stereo placement is exact: a one-channel clip plays on two sources, one
// placed hard left and one hard right, each at its own channel's gain, so
// the two channels come out in the ratio the game asked for whatever the
// library's own panning law. Two-channel clips (music) play on one source
// and keep their own stereo. Streamed clips are fed in short buffers from
// update().
class AlAudioDevice : public AudioDevice {
public:
    // Voices of the shared one-shot pool: enough for a firefight's shots,
    // hits and explosions to overlap.
    static constexpr int ONE_SHOT_VOICES = 32;

    // Opens the default output; null with the reason in `error` when there
    // is none.
    static std::unique_ptr<AlAudioDevice> open(std::string& error);
    ~AlAudioDevice() override;

    AudioClipHandle createClip(const int16_t* samples, size_t frames, int channels, int sampleRate) override;
    AudioClipHandle createStreamedClip(std::unique_ptr<AudioStream> stream) override;
    void destroyClip(AudioClipHandle clip) override;

    AudioPlayerHandle createPlayer() override;
    void destroyPlayer(AudioPlayerHandle player) override;
    void setClip(AudioPlayerHandle player, AudioClipHandle clip) override;
    void setLooping(AudioPlayerHandle player, bool looping) override;
    void setVolume(AudioPlayerHandle player, float volume) override;
    void setPan(AudioPlayerHandle player, float pan) override;
    void setPitch(AudioPlayerHandle player, float pitch) override;
    void play(AudioPlayerHandle player) override;
    void stop(AudioPlayerHandle player) override;
    void pause(AudioPlayerHandle player) override;
    void resume(AudioPlayerHandle player) override;
    bool isPlaying(AudioPlayerHandle player) const override;
    // Under the mix budget (MixBudget.h): when the shot would take the sum
    // of what plays past the ceiling, the whole mix comes down for a moment.
    void playOneShot(AudioPlayerHandle player, AudioClipHandle clip, float volumeLeft, float volumeRight,
                     float pitch) override;
    void update() override;

private:
    explicit AlAudioDevice(std::unique_ptr<AlState> state);

    std::unique_ptr<AlState> m_state;
};

}  // namespace platform
