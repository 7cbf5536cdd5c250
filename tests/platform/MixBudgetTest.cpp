// The mix budget: the peak of what plays, and the one gain that keeps it
// under the ceiling.
#include "platform/al/MixBudget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using platform::MixLimiter;
using platform::mixPeak;
using platform::PeakEnvelope;
using platform::SoundingClip;

constexpr int RATE = 1000;  // ten frames a block

// A clip of `seconds` whose samples are `level` (0 ... 1) for the first
// `loudFor` seconds and a tenth of it after.
PeakEnvelope clip(float level, double seconds, double loudFor) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * RATE));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float v = static_cast<double>(i) / RATE < loudFor ? level : level / 10;
        samples[i] = static_cast<int16_t>((i % 2 ? -v : v) * 32767);
    }
    return PeakEnvelope(samples.data(), samples.size(), 1, RATE);
}

TEST(MixBudgetTest, TheEnvelopeFollowsTheClipAndCoversAFewMillisecondsEitherSide) {
    const PeakEnvelope e = clip(0.8f, 1.0, 0.5);
    EXPECT_NEAR(e.loudest(), 0.8f, 1e-3);
    EXPECT_NEAR(e.at(0.2), 0.8f, 1e-3);
    EXPECT_NEAR(e.at(0.505), 0.8f, 1e-3);  // the block beside the loud part
    EXPECT_NEAR(e.at(0.8), 0.08f, 1e-3);
    EXPECT_EQ(e.at(1.5), 0);
    EXPECT_EQ(e.at(-0.5), 0);
}

TEST(MixBudgetTest, TheMixPeaksAtTheSumOfWhatPlaysInItsLouderChannel) {
    const PeakEnvelope blast = clip(0.6f, 1.0, 0.3), loop = clip(0.5f, 1.0, 1.0);
    struct Case {
        const char* what;
        std::vector<SoundingClip> playing;
        double from, to;
        float peak;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, 0, 0.1, 0},
        {"one blast at its loud start", {{&blast, 0, 1, 1, 1, false}}, 0, 0.1, 0.6f},
        {"three blasts at once",
         {{&blast, 0, 1, 1, 1, false}, {&blast, 0, 1, 1, 1, false}, {&blast, 0, 1, 0.5f, 1, false}},
         0,
         0.1,
         1.8f},
        {"a blast past its loud part", {{&blast, 0, 1, 1, 1, false}}, 0.5, 0.6, 0.06f},
        {"a blast that has ended", {{&blast, 0, 1, 1, 1, false}}, 1.5, 1.6, 0},
        {"a blast about to start", {{&blast, 0.05, 1, 1, 1, false}}, 0, 0.08, 0.6f},
        {"a loop, at its loudest whenever", {{&loop, -5, 0.5f, 0.5f, 1, true}}, 7, 7.1, 0.25f},
        {"the louder channel", {{&blast, 0, 1, 0.2f, 1, false}, {&blast, 0, 0.2f, 0.5f, 1, false}}, 0, 0.1, 0.72f},
        // Twice as fast, its loud part is over after 0.15 s; at half speed it lasts 0.6 s.
        {"a fast blast", {{&blast, 0, 1, 1, 2, false}}, 0.2, 0.3, 0.06f},
        {"a slow blast", {{&blast, 0, 1, 1, 0.5f, false}}, 0.5, 0.55, 0.6f},
    };
    for (const Case& c : cases) EXPECT_NEAR(mixPeak(c.playing, c.from, c.to), c.peak, 1e-3) << c.what;
}

TEST(MixBudgetTest, TheGainFallsAtOnceToTheCeilingAndRecoversGradually) {
    MixLimiter limiter;
    EXPECT_FLOAT_EQ(limiter.update(0.5f, 0), 1);  // room to spare
    EXPECT_FLOAT_EQ(limiter.update(1.7f, 0.01), MixLimiter::CEILING / 1.7f);
    const float ducked = limiter.gain();
    // Quiet again: back up step by step, not at once, and never past 1.
    const float next = limiter.update(0.2f, 0.1);
    EXPECT_NEAR(next, ducked + 0.1f / MixLimiter::RELEASE_SECONDS, 1e-5);
    EXPECT_FLOAT_EQ(limiter.update(0.2f, 10), 1);
    // A louder moment while still recovering takes it down further.
    limiter.update(3.4f, 0);
    EXPECT_FLOAT_EQ(limiter.update(1.7f, 0.01),
                    MixLimiter::CEILING / 3.4f + 0.01f / static_cast<float>(MixLimiter::RELEASE_SECONDS));
}

}  // namespace
