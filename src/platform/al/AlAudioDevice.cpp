#include "platform/al/AlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "platform/al/MixBudget.h"

namespace platform {

namespace {

// From the ALC_SOFT_HRTF extension: asked for only when the device has it,
// so that hard-left sources stay hard left on headphones too.
constexpr ALCint HRTF_ATTRIBUTE = 0x1992;

// The browser's OpenAL (emscripten 3.1) takes the names its alSource*v calls
// are given for sources and fails on them; there the sources go one at a
// time, which Web Audio starts at the same moment anyway.
#ifdef __EMSCRIPTEN__
template <void (*Each)(ALuint)>
void eachSource(ALsizei count, const ALuint* sources) {
    for (ALsizei i = 0; i < count; ++i) Each(sources[i]);
}
void stopSources(ALsizei count, const ALuint* sources) { eachSource<alSourceStop>(count, sources); }
void pauseSources(ALsizei count, const ALuint* sources) { eachSource<alSourcePause>(count, sources); }
void playSources(ALsizei count, const ALuint* sources) { eachSource<alSourcePlay>(count, sources); }
void rewindSources(ALsizei count, const ALuint* sources) { eachSource<alSourceRewind>(count, sources); }
#else
void stopSources(ALsizei count, const ALuint* sources) { alSourceStopv(count, sources); }
void pauseSources(ALsizei count, const ALuint* sources) { alSourcePausev(count, sources); }
void playSources(ALsizei count, const ALuint* sources) { alSourcePlayv(count, sources); }
void rewindSources(ALsizei count, const ALuint* sources) { alSourceRewindv(count, sources); }
#endif

// About 90 ms at 44.1 kHz a buffer: twelve of them (1.1 s) ride out the
// stall of a mission loading, so the music never falls silent with a pop.
constexpr int STREAM_BUFFERS = 12;
constexpr size_t STREAM_FRAMES = 4096;

struct Clip {
    ALuint buffer = 0;  // 0 for a streamed clip
    int channels = 1;
    double seconds = 0;
    // How loud it is from moment to moment; a stream learns its loudest as
    // it is read.
    PeakEnvelope envelope;
    std::unique_ptr<AudioStream> stream;
    AudioPlayerHandle streamingOn = 0;
    // Let go of while one-shots still play it: freed once they end.
    bool released = false;
};

// One clip playing on one source (two channels, or a stream) or on two
// sources placed hard left and hard right (one channel).
struct Voice {
    ALuint sources[2] = {0, 0};
    int active = 0;

    void stop() const {
        if (active) stopSources(active, sources);
    }
    void pause() const {
        if (active) pauseSources(active, sources);
    }
    void play() const {
        if (active) playSources(active, sources);
    }
    ALint state() const {
        ALint value = AL_STOPPED;
        if (active) alGetSourcei(sources[0], AL_SOURCE_STATE, &value);
        return value;
    }
    void detach() {
        stop();
        for (ALuint source : sources) alSourcei(source, AL_BUFFER, 0);
        active = 0;
    }
    // Gains and places the sources for a buffered clip of `channels`.
    void attach(ALuint buffer, int channels, float left, float right) {
        detach();
        if (channels == 1) {
            active = 2;
            place(sources[0], -1, left);
            place(sources[1], 1, right);
            for (ALuint source : sources) alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        } else {
            active = 1;
            place(sources[0], 0, (left + right) / 2);
            alSourcei(sources[0], AL_BUFFER, static_cast<ALint>(buffer));
        }
    }
    void setGains(float left, float right) const {
        if (active == 2) {
            alSourcef(sources[0], AL_GAIN, left);
            alSourcef(sources[1], AL_GAIN, right);
        } else if (active == 1) {
            alSourcef(sources[0], AL_GAIN, (left + right) / 2);
        }
    }
    void setPitch(float pitch) const {
        for (int i = 0; i < active; ++i) alSourcef(sources[i], AL_PITCH, pitch);
    }
    void setLooping(bool looping) const {
        for (int i = 0; i < active; ++i) alSourcei(sources[i], AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    }

    static void place(ALuint source, float x, float gain) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, x, 0, 0);
        alSourcef(source, AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
    }
};

struct Player {
    AudioPlayerHandle self = 0;
    Voice voice;
    AudioClipHandle clip = 0;
    bool looping = false;
    float volume = 1, pan = 0, pitch = 1;
    bool paused = false;
    // Streaming: buffers made on first use, and whether the stream should be
    // heard (the source also stops when it runs dry for a moment).
    ALuint buffers[STREAM_BUFFERS] = {};
    bool streaming = false;
    bool streamEnded = false;

    float leftGain() const { return std::min(1.0f, volume * (1 - pan)); }
    float rightGain() const { return std::min(1.0f, volume * (1 + pan)); }
};

// A voice of the shared one-shot pool. Its sources keep their places (hard
// left, hard right) and no looping for good; each shot sets its pitch; whether it is still
// playing is told by the clock, not by asking the library voice by voice,
// so that a burst of effects in one tick stays cheap.
struct OneShot {
    Voice voice;
    AudioPlayerHandle owner = 0;
    AudioClipHandle clip = 0;
    uint64_t started = 0;
    double startedAt = 0;  // seconds on the device's clock
    double endsAt = 0;
    float left = 0, right = 0, pitch = 1;
    double remaining = 0;  // while paused
    bool paused = false;

    bool busy(double now) const { return paused || now < endsAt; }
};

// What the mixer may still be playing after the clip's own length.
constexpr double ONE_SHOT_LATENCY = 0.05;

// How far ahead the mix budget looks: past the next frame and the mixer's
// own buffering, so that the gain is down before a loud moment arrives.
constexpr double MIX_LOOKAHEAD = 0.08;

double clockSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

}  // namespace

struct AlState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unordered_map<AudioClipHandle, Clip> clips;
    std::unordered_map<AudioPlayerHandle, Player> players;
    std::vector<OneShot> oneShots;
    AudioClipHandle nextClip = 1;
    AudioPlayerHandle nextPlayer = 1;
    uint64_t oneShotCount = 0;
    std::vector<int16_t> scratch;
    // Kept between shots, so that a shot allocates nothing.
    std::vector<SoundingClip> soundingScratch;
    MixLimiter limiter;
    double limitedAt = 0;

    Player* player(AudioPlayerHandle handle) {
        auto found = players.find(handle);
        return found == players.end() ? nullptr : &found->second;
    }
    Clip* clip(AudioClipHandle handle) {
        auto found = clips.find(handle);
        return found == clips.end() || found->second.released ? nullptr : &found->second;
    }

    bool heardInOneShot(AudioClipHandle handle) const {
        const double now = clockSeconds();
        for (const OneShot& shot : oneShots)
            if (shot.clip == handle && shot.busy(now)) return true;
        return false;
    }

    void freeClip(AudioClipHandle handle, Clip& c) {
        for (OneShot& shot : oneShots) {
            if (shot.clip != handle) continue;
            shot.voice.detach();
            shot.clip = 0;
            shot.paused = false;
            shot.owner = 0;
        }
        if (c.buffer) alDeleteBuffers(1, &c.buffer);
    }

    void applyGains(Player& p) {
        p.voice.setGains(p.leftGain(), p.rightGain());
        if (p.streaming) placeStream(p);
    }

    // A one-channel stream plays on one source, placed ahead of the listener
    // and turned toward the side its pan says, all the way at -1 and 1 (a
    // stereo stream is not placed: OpenAL places only single channels).
    void placeStream(const Player& p) {
        const Clip* c = clip(p.clip);
        const float side = c && c->stream && c->stream->channels() == 1 ? p.pan : 0;
        alSource3f(p.voice.sources[0], AL_POSITION, side, 0, -std::sqrt(1 - side * side));
    }

    void stopStream(Player& p) {
        if (!p.streaming) return;
        p.voice.detach();
        p.streaming = false;
        if (Clip* c = clip(p.clip); c && c->streamingOn == p.self) c->streamingOn = 0;
    }

    // Fills one buffer from the player's stream, from the start again when
    // it loops; false when nothing is left.
    bool fill(Player& p, Clip& c, ALuint buffer) {
        AudioStream& stream = *c.stream;
        const int channels = stream.channels();
        scratch.resize(STREAM_FRAMES * 2);
        size_t frames = stream.read(scratch.data(), STREAM_FRAMES);
        if (frames < STREAM_FRAMES && p.looping) {
            stream.rewind();
            // A stream with nothing in it must not spin here.
            size_t more = 1;
            while (frames < STREAM_FRAMES && more > 0) {
                more = stream.read(scratch.data() + frames * channels, STREAM_FRAMES - frames);
                frames += more;
                if (frames < STREAM_FRAMES && more > 0) stream.rewind();
            }
        }
        if (frames == 0) return false;
        int loudest = 0;
        for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i)
            loudest = std::max(loudest, std::abs(static_cast<int>(scratch[i])));
        c.envelope.raiseLoudest(static_cast<float>(loudest) / 32768.0f);
        alBufferData(buffer, formatOf(channels), scratch.data(), static_cast<ALsizei>(frames * channels * 2),
                     stream.sampleRate());
        return true;
    }

    void startStream(AudioPlayerHandle handle, Player& p, Clip& c) {
        // The stream plays on one player at a time: the last to start it.
        if (c.streamingOn && c.streamingOn != handle) {
            if (Player* other = player(c.streamingOn)) stopStream(*other);
        }
        stopStream(p);
        if (!p.buffers[0]) alGenBuffers(STREAM_BUFFERS, p.buffers);
        c.stream->rewind();
        p.voice.active = 1;
        Voice::place(p.voice.sources[0], 0, p.volume);
        placeStream(p);
        alSourcei(p.voice.sources[0], AL_LOOPING, AL_FALSE);
        alSourcef(p.voice.sources[0], AL_PITCH, p.pitch);
        int queued = 0;
        while (queued < STREAM_BUFFERS && fill(p, c, p.buffers[queued])) ++queued;
        if (queued == 0) return;
        alSourceQueueBuffers(p.voice.sources[0], queued, p.buffers);
        p.streaming = true;
        p.streamEnded = queued < STREAM_BUFFERS;
        c.streamingOn = handle;
        alSourcePlay(p.voice.sources[0]);
    }

    void feed(Player& p) {
        Clip* c = clip(p.clip);
        if (!c || !c->stream) return;
        const ALuint source = p.voice.sources[0];
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        while (processed-- > 0) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (!p.streamEnded && fill(p, *c, buffer)) {
                alSourceQueueBuffers(source, 1, &buffer);
            } else {
                p.streamEnded = true;
            }
        }
        ALint queued = 0, state = AL_STOPPED;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !p.paused) {
            // Ran dry for a moment (a long frame): go on; at the end, stop.
            if (queued > 0) {
                alSourcePlay(source);
            } else {
                stopStream(p);
            }
        }
    }

    void stopOneShotsOf(AudioPlayerHandle owner) {
        for (OneShot& shot : oneShots) {
            if (shot.owner != owner) continue;
            shot.voice.stop();
            shot.paused = false;
            shot.endsAt = 0;
            shot.owner = 0;
        }
    }

    // Everything the mixer is playing at `now`, for the mix budget: the
    // one-shots still sounding and every player that plays.
    const std::vector<SoundingClip>& sounding(double now) {
        std::vector<SoundingClip>& playing = soundingScratch;
        playing.clear();
        for (const OneShot& shot : oneShots) {
            if (shot.paused || !shot.busy(now)) continue;
            if (const Clip* c = clip(shot.clip))
                playing.push_back({&c->envelope, shot.startedAt, shot.left, shot.right, shot.pitch, false});
        }
        for (const auto& [handle, p] : players) {
            const Clip* c = clip(p.clip);
            if (!c || p.paused || !(p.streaming || p.voice.state() == AL_PLAYING)) continue;
            // Two-channel clips and streams play at the mean of the two gains.
            const bool placed = !p.streaming && c->channels == 1;
            const float mean = (p.leftGain() + p.rightGain()) / 2;
            playing.push_back({&c->envelope, 0, placed ? p.leftGain() : mean, placed ? p.rightGain() : mean, 1, true});
        }
        return playing;
    }

    // The whole mix's gain for what plays from `now` on (the listener's gain
    // scales every voice).
    void limit(double now) {
        const float before = limiter.gain();
        const float gain = limiter.update(mixPeak(sounding(now), now, now + MIX_LOOKAHEAD), now - limitedAt);
        limitedAt = now;
        if (gain != before) alListenerf(AL_GAIN, gain);
    }

    OneShot* freeOneShot(double now) {
        OneShot* oldest = nullptr;
        for (OneShot& shot : oneShots) {
            if (!shot.busy(now)) return &shot;
            if (!oldest || shot.started < oldest->started) oldest = &shot;
        }
        return oldest;
    }
};

std::unique_ptr<AlAudioDevice> AlAudioDevice::open(std::string& error) {
    auto state = std::make_unique<AlState>();
    state->device = alcOpenDevice(nullptr);
    if (!state->device) {
        error = "no audio output device";
        return nullptr;
    }
    std::vector<ALCint> attributes;
    if (alcIsExtensionPresent(state->device, "ALC_SOFT_HRTF")) {
        attributes.push_back(HRTF_ATTRIBUTE);
        attributes.push_back(ALC_FALSE);
    }
    attributes.push_back(0);
    state->context = alcCreateContext(state->device, attributes.data());
    if (!state->context || !alcMakeContextCurrent(state->context)) {
        if (state->context) alcDestroyContext(state->context);
        alcCloseDevice(state->device);
        error = "the audio output device cannot be used";
        return nullptr;
    }
    // Positions only choose the channel; nothing fades with distance.
    alDistanceModel(AL_NONE);
    alGetError();
    for (int i = 0; i < ONE_SHOT_VOICES; ++i) {
        OneShot shot;
        alGenSources(2, shot.voice.sources);
        if (alGetError() != AL_NO_ERROR) break;
        Voice::place(shot.voice.sources[0], -1, 1);
        Voice::place(shot.voice.sources[1], 1, 1);
        shot.voice.active = 2;
        shot.voice.setLooping(false);
        state->oneShots.push_back(shot);
    }
    state->scratch.resize(STREAM_FRAMES * 2);
    state->soundingScratch.reserve(ONE_SHOT_VOICES + 16);
    return std::unique_ptr<AlAudioDevice>(new AlAudioDevice(std::move(state)));
}

AlAudioDevice::AlAudioDevice(std::unique_ptr<AlState> state) : m_state(std::move(state)) {}

AlAudioDevice::~AlAudioDevice() {
    AlState& s = *m_state;
    for (auto& [handle, p] : s.players) {
        p.voice.detach();
        alDeleteSources(2, p.voice.sources);
        if (p.buffers[0]) alDeleteBuffers(STREAM_BUFFERS, p.buffers);
    }
    for (OneShot& shot : s.oneShots) {
        shot.voice.detach();
        alDeleteSources(2, shot.voice.sources);
    }
    for (auto& [handle, c] : s.clips)
        if (c.buffer) alDeleteBuffers(1, &c.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
}

AudioClipHandle AlAudioDevice::createClip(const int16_t* samples, size_t frames, int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || frames == 0) return 0;
    alGetError();
    Clip c;
    c.channels = channels;
    c.seconds = static_cast<double>(frames) / sampleRate;
    alGenBuffers(1, &c.buffer);
    alBufferData(c.buffer, formatOf(channels), samples, static_cast<ALsizei>(frames * channels * 2), sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &c.buffer);
        return 0;
    }
    c.envelope = PeakEnvelope(samples, frames, channels, sampleRate);
    const AudioClipHandle handle = m_state->nextClip++;
    m_state->clips.emplace(handle, std::move(c));
    return handle;
}

AudioClipHandle AlAudioDevice::createStreamedClip(std::unique_ptr<AudioStream> stream) {
    if (!stream || (stream->channels() != 1 && stream->channels() != 2) || stream->sampleRate() <= 0) return 0;
    Clip c;
    c.channels = stream->channels();
    c.stream = std::move(stream);
    const AudioClipHandle handle = m_state->nextClip++;
    m_state->clips.emplace(handle, std::move(c));
    return handle;
}

void AlAudioDevice::destroyClip(AudioClipHandle clip) {
    AlState& s = *m_state;
    Clip* c = s.clip(clip);
    if (!c) return;
    for (auto& [handle, p] : s.players) {
        if (p.clip != clip) continue;
        s.stopStream(p);
        p.voice.detach();
        p.clip = 0;
    }
    // An effect played once and let go of at once still plays to its end.
    if (s.heardInOneShot(clip)) {
        c->released = true;
        return;
    }
    s.freeClip(clip, *c);
    s.clips.erase(clip);
}

AudioPlayerHandle AlAudioDevice::createPlayer() {
    alGetError();
    Player p;
    alGenSources(2, p.voice.sources);
    if (alGetError() != AL_NO_ERROR) return 0;
    const AudioPlayerHandle handle = m_state->nextPlayer++;
    p.self = handle;
    m_state->players.emplace(handle, p);
    return handle;
}

void AlAudioDevice::destroyPlayer(AudioPlayerHandle player) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    s.stopStream(*p);
    p->voice.detach();
    s.stopOneShotsOf(player);
    alDeleteSources(2, p->voice.sources);
    if (p->buffers[0]) alDeleteBuffers(STREAM_BUFFERS, p->buffers);
    s.players.erase(player);
}

void AlAudioDevice::setClip(AudioPlayerHandle player, AudioClipHandle clip) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    s.stopStream(*p);
    p->voice.detach();
    p->paused = false;
    p->clip = 0;
    Clip* c = s.clip(clip);
    if (!c) return;
    p->clip = clip;
    if (c->stream) return;  // the stream's source is set up when it starts
    p->voice.attach(c->buffer, c->channels, p->leftGain(), p->rightGain());
    p->voice.setPitch(p->pitch);
    p->voice.setLooping(p->looping);
}

void AlAudioDevice::setLooping(AudioPlayerHandle player, bool looping) {
    Player* p = m_state->player(player);
    if (!p) return;
    p->looping = looping;
    if (!p->streaming) p->voice.setLooping(looping);
}

void AlAudioDevice::setVolume(AudioPlayerHandle player, float volume) {
    Player* p = m_state->player(player);
    if (!p) return;
    p->volume = std::clamp(volume, 0.0f, 1.0f);
    m_state->applyGains(*p);
}

void AlAudioDevice::setPan(AudioPlayerHandle player, float pan) {
    Player* p = m_state->player(player);
    if (!p) return;
    p->pan = std::clamp(pan, -1.0f, 1.0f);
    m_state->applyGains(*p);
}

void AlAudioDevice::setPitch(AudioPlayerHandle player, float pitch) {
    Player* p = m_state->player(player);
    if (!p) return;
    // OpenAL takes no pitch of 0: a stopped engine is silent through its volume.
    p->pitch = std::max(pitch, 0.01f);
    p->voice.setPitch(p->pitch);
}

void AlAudioDevice::play(AudioPlayerHandle player) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    Clip* c = s.clip(p->clip);
    if (!c) return;
    p->paused = false;
    if (c->stream) {
        s.startStream(player, *p, *c);
        return;
    }
    p->voice.stop();
    if (p->voice.active) rewindSources(p->voice.active, p->voice.sources);
    p->voice.play();
}

void AlAudioDevice::stop(AudioPlayerHandle player) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    p->paused = false;
    if (p->streaming) {
        s.stopStream(*p);
    } else {
        p->voice.stop();
    }
    s.stopOneShotsOf(player);
}

void AlAudioDevice::pause(AudioPlayerHandle player) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    if (p->voice.state() == AL_PLAYING || (p->streaming && !p->paused)) {
        p->voice.pause();
        p->paused = true;
    }
    const double now = clockSeconds();
    for (OneShot& shot : s.oneShots) {
        if (shot.owner != player || shot.paused || !shot.busy(now)) continue;
        shot.voice.pause();
        shot.paused = true;
        shot.remaining = shot.endsAt - now;
    }
}

void AlAudioDevice::resume(AudioPlayerHandle player) {
    AlState& s = *m_state;
    Player* p = s.player(player);
    if (!p) return;
    if (p->paused) {
        p->paused = false;
        p->voice.play();
    }
    const double now = clockSeconds();
    for (OneShot& shot : s.oneShots) {
        if (shot.owner != player || !shot.paused) continue;
        shot.paused = false;
        shot.endsAt = now + shot.remaining;
        shot.voice.play();
    }
}

bool AlAudioDevice::isPlaying(AudioPlayerHandle player) const {
    Player* p = m_state->player(player);
    if (!p || p->paused) return false;
    if (p->streaming) return true;
    return p->voice.state() == AL_PLAYING;
}

void AlAudioDevice::playOneShot(AudioPlayerHandle player, AudioClipHandle clip, float volumeLeft, float volumeRight,
                                float pitch) {
    AlState& s = *m_state;
    Clip* c = s.clip(clip);
    if (!s.player(player) || !c || !c->buffer) return;
    const double now = clockSeconds();
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    const float left = std::clamp(volumeLeft, 0.0f, 1.0f), right = std::clamp(volumeRight, 0.0f, 1.0f);
    OneShot* shot = s.freeOneShot(now);
    if (!shot) return;
    Voice& v = shot->voice;
    // Stopped first: a voice given way, or one the mixer has not quite finished.
    stopSources(2, v.sources);
    v.active = c->channels == 1 ? 2 : 1;
    for (int i = 0; i < v.active; ++i) alSourcei(v.sources[i], AL_BUFFER, static_cast<ALint>(c->buffer));
    // A two-channel clip plays on the left source alone, which leaves its
    // stereo as it is (the library places only one-channel sounds).
    v.setGains(left, right);
    v.setPitch(pitch);
    shot->owner = player;
    shot->clip = clip;
    shot->paused = false;
    shot->started = ++s.oneShotCount;
    shot->startedAt = now;
    shot->left = left;
    shot->right = right;
    shot->pitch = pitch;
    shot->endsAt = now + c->seconds / pitch + ONE_SHOT_LATENCY;
    // The mix's gain comes down before the shot is heard.
    s.limit(now);
    v.play();
}

void AlAudioDevice::update() {
    AlState& s = *m_state;
    s.limit(clockSeconds());
    for (auto& [handle, p] : s.players)
        if (p.streaming) s.feed(p);
    for (auto it = s.clips.begin(); it != s.clips.end();) {
        if (it->second.released && !s.heardInOneShot(it->first)) {
            s.freeClip(it->first, it->second);
            it = s.clips.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
