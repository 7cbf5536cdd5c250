/*
 * Stands in for the audio output: calls change map entries, lists or counters, and no sound is
 * made. Clips and players draw their handles from one shared counter, so a handle never names
 * both. Time does not pass here: a started player stays playing until it is stopped, paused or
 * destroyed.
 */
#pragma once

// An audio device that keeps what it was asked in plain fields: the players
// with their settings and state, and every one-shot played.
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

class FakeAudioDevice : public platform::AudioDevice {
public:
    struct Clip {
        size_t frames = 0;
        int channels = 1;
        bool streamed = false;
    };
    // A clip of 0 means none set yet, as handles start at 1. A paused player keeps playing true,
    // so both flags are needed to tell it from a stopped one.
    struct Player {
        platform::AudioClipHandle clip = 0;
        bool looping = false;
        float volume = 1, pan = 0, pitch = 1;
        bool playing = false, paused = false;
    };
    struct OneShot {
        platform::AudioPlayerHandle player;
        platform::AudioClipHandle clip;
        float left, right, pitch;
    };

    // The samples and the last argument are ignored; only the length and channel count are kept.
    platform::AudioClipHandle createClip(const int16_t*, size_t frames, int channels, int) override {
        clips[next] = Clip{frames, channels, false};
        return next++;
    }
    // The stream is asked for its channels and then freed, never read, so its length is recorded
    // as 0.
    platform::AudioClipHandle createStreamedClip(std::unique_ptr<platform::AudioStream> stream) override {
        clips[next] = Clip{0, stream->channels(), true};
        return next++;
    }
    void destroyClip(platform::AudioClipHandle clip) override { clips.erase(clip); }
    platform::AudioPlayerHandle createPlayer() override {
        players[next] = Player{};
        return next++;
    }
    void destroyPlayer(platform::AudioPlayerHandle player) override { players.erase(player); }
    void setClip(platform::AudioPlayerHandle p, platform::AudioClipHandle clip) override { players[p].clip = clip; }
    void setLooping(platform::AudioPlayerHandle p, bool looping) override { players[p].looping = looping; }
    void setVolume(platform::AudioPlayerHandle p, float volume) override { players[p].volume = volume; }
    void setPan(platform::AudioPlayerHandle p, float pan) override { players[p].pan = pan; }
    void setPitch(platform::AudioPlayerHandle p, float pitch) override { players[p].pitch = pitch; }
    void play(platform::AudioPlayerHandle p) override {
        players[p].playing = true;
        players[p].paused = false;
    }
    void stop(platform::AudioPlayerHandle p) override {
        players[p].playing = false;
        players[p].paused = false;
    }
    void pause(platform::AudioPlayerHandle p) override {
        // Pausing a stopped player leaves no mark, so a later play or resume finds it unchanged.
        if (players[p].playing) players[p].paused = true;
    }
    void resume(platform::AudioPlayerHandle p) override { players[p].paused = false; }
    bool isPlaying(platform::AudioPlayerHandle p) const override {
        // Uses find because indexing would insert an entry, which a const method cannot do; an
        // unknown handle is simply not playing.
        auto found = players.find(p);
        return found != players.end() && found->second.playing && !found->second.paused;
    }
    void playOneShot(platform::AudioPlayerHandle p, platform::AudioClipHandle clip, float left, float right,
                     float pitch) override {
        // Only recorded: the player's own clip, settings and state stay as they were.
        oneShots.push_back({p, clip, left, right, pitch});
    }
    void update() override { ++updates; }

    std::map<platform::AudioClipHandle, Clip> clips;
    std::map<platform::AudioPlayerHandle, Player> players;
    std::vector<OneShot> oneShots;
    int updates = 0;

private:
    uint32_t next = 1;
};

// A WAV file of a sine tone, one channel, 16-bit, as packaged content bytes.
std::string toneWav(float frequency, float seconds, float amplitude = 0.5f, int rate = 44100);
