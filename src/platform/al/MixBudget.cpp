/*
 * Predicts how loud a mix of overlapping sounds will get and derives one gain that holds it under
 * a ceiling. An envelope is measured once from a clip's samples; mixPeak reads the envelopes of
 * the sounding clips over a span of time and sums them per channel. The limiter turns such a peak
 * into a gain.
 */
#include "platform/al/MixBudget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

PeakEnvelope::PeakEnvelope(const int16_t* samples, size_t frames, int channels, int sampleRate) {
    if (!samples || channels <= 0 || sampleRate <= 0) return;
    const size_t block = std::max<size_t>(1, static_cast<size_t>(BLOCK_SECONDS * sampleRate));
    // Rounded up so that a short last block counts: at 44100 Hz a block is 441 frames, and 1000
    // frames make 3 blocks.
    m_blocks.assign((frames + block - 1) / block, 0.0f);
    for (size_t frame = 0; frame < frames; ++frame) {
        float& peak = m_blocks[frame / block];
        for (int c = 0; c < channels; ++c)
            peak = std::max(peak,
                            static_cast<float>(std::abs(static_cast<int>(samples[frame * channels + c]))) / 32768.0f);
    }
    for (float peak : m_blocks) m_loudest = std::max(m_loudest, peak);
}

float PeakEnvelope::at(double seconds) const {
    if (seconds < -BLOCK_SECONDS || m_blocks.empty()) return 0;
    const long index = static_cast<long>(std::floor(seconds / BLOCK_SECONDS));
    float peak = 0;
    for (long i = index - 1; i <= index + 1; ++i)
        if (i >= 0 && i < static_cast<long>(m_blocks.size())) peak = std::max(peak, m_blocks[static_cast<size_t>(i)]);
    return peak;
}

float mixPeak(const std::vector<SoundingClip>& playing, double from, double to) {
    float loudest = 0;
    // The small slack keeps the step at `to` when the repeated additions round slightly past it.
    for (double time = from; time <= to + 1e-9; time += PeakEnvelope::BLOCK_SECONDS) {
        float left = 0, right = 0;
        for (const SoundingClip& clip : playing) {
            if (!clip.envelope) continue;
            const float peak =
                clip.looping ? clip.envelope->loudest() : clip.envelope->at((time - clip.startedAt) * clip.pitch);
            left += clip.left * peak;
            right += clip.right * peak;
        }
        loudest = std::max(loudest, std::max(left, right));
    }
    return loudest;
}

float MixLimiter::update(float peak, double elapsed) {
    const float target = peak > CEILING ? CEILING / peak : 1.0f;
    // From a gain of 0.5, 0.1 s of quiet allows 0.5 + 0.1 / 0.4 = 0.75, while a peak of 1.6 caps
    // it at 0.8 / 1.6 = 0.5 at once.
    const float recovered = m_gain + static_cast<float>(std::max(elapsed, 0.0) / RELEASE_SECONDS);
    m_gain = std::min(target, recovered);
    return m_gain;
}

}  // namespace platform
