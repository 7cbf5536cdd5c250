#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// How loud a clip is from moment to moment: the largest sample of every
// 10 ms block, over all its channels, 0 ... 1.
class PeakEnvelope {
public:
    static constexpr double BLOCK_SECONDS = 0.01;

    PeakEnvelope() = default;
    PeakEnvelope(const int16_t* samples, size_t frames, int channels, int sampleRate);

    // The peak near `seconds` into the clip: the largest of its block and
    // the two beside it, so that a mixer a little early or late is covered.
    // 0 before the start and after the end.
    float at(double seconds) const;
    float loudest() const { return m_loudest; }
    // A clip streamed in pieces learns its peak as it goes.
    void raiseLoudest(float peak) { m_loudest = peak > m_loudest ? peak : m_loudest; }

private:
    std::vector<float> m_blocks;
    float m_loudest = 0;
};

// A sound the mixer is playing: its envelope, when it started on the
// device's clock, its two channel gains and its pitch (the speed it plays
// at). A loop counts at its loudest the whole time.
struct SoundingClip {
    const PeakEnvelope* envelope = nullptr;
    double startedAt = 0;
    float left = 0, right = 0;
    float pitch = 1;
    bool looping = false;
};

// The mixer adds its voices up, so its output is never louder than the sum
// of their peaks: the larger channel's sum, at its largest between `from`
// and `to` on the device's clock.
float mixPeak(const std::vector<SoundingClip>& playing, double from, double to);

// The mix budget: one gain over the whole mix that keeps the sum of the
// peaks under the ceiling. It falls at once when a loud sound comes (the
// envelopes are known before they play, so nothing gets through first) and
// recovers over RELEASE_SECONDS, so that three explosions at once duck the
// rest for a moment instead of clipping.
class MixLimiter {
public:
    static constexpr float CEILING = 0.8f;  // -1.9 dBFS: under -1 dBFS with room for the gain changes and the resampler
    static constexpr double RELEASE_SECONDS = 0.4;

    // The gain for a mix that peaks at `peak` over the coming moments,
    // `elapsed` seconds after the last call.
    float update(float peak, double elapsed);
    float gain() const { return m_gain; }

private:
    float m_gain = 1;
};

}  // namespace platform
