/*
 * Samples the easing curves at chosen inputs and compares the results with values worked out by
 * hand. A table covers ends, middles and the borders of padding, while two further tests look at
 * shape: the slope of the ease and the extremes of the overshoot.
 */
#include "framework/menus/QInterpolator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using I = QInterpolator;

struct Case {
    const char* name;
    std::shared_ptr<QInterpolator> interpolator;
    float v, expected;
};

TEST(QInterpolatorTest, EveryKindAtItsEdges) {
    auto ease = std::make_shared<I::AccelerateDecelerate>(1.0f, 1.0f);
    auto overshoot = std::make_shared<I::AnticipateOvershoot>(5.0f, 5.0f);
    // Padding squeezes the inner curve into 0.2 .. 0.6 and holds 0 before it and 1 after it. At
    // 0.4 half of that span has passed, so the linear curve inside answers 0.5.
    auto padded = std::make_shared<I::Padded>(0.2f, 0.6f, std::make_shared<I::Linear>());
    // Two full swings fit into 0 .. 1, so one takes 0.5: an eighth of it is 0.0625, where the sine
    // is 0.7071, and its peak lies at 0.125.
    auto sine = std::make_shared<I::SineWave>(2.0f);
    const Case cases[] = {
        {"linear", std::make_shared<I::Linear>(), 0.3f, 0.3f},
        {"ease 0", ease, 0, 0},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease 1", ease, 1, 1},
        {"ease quarter is the cosine", ease, 0.25f, 0.5f - 0.5f * std::cos(0.25f * I::PI)},
        {"sharper ease is slower at the start", std::make_shared<I::AccelerateDecelerate>(2.0f, 2.0f), 0.25f,
         0.5f * (1 - std::cos(0.25f * I::PI)) * (1 - std::cos(0.25f * I::PI))},
        {"overshoot 0", overshoot, 0, 0},
        {"overshoot middle", overshoot, 0.5f, 0.5f},
        {"overshoot 1", overshoot, 1, 1},
        {"padded before start", padded, 0.1f, 0},
        {"padded at start", padded, 0.2f, 0},
        {"padded middle", padded, 0.4f, 0.5f},
        {"padded at end", padded, 0.6f, 1},
        {"padded after end", padded, 0.9f, 1},
        {"sine eighth", sine, 0.0625f, 0.70710677f},
        {"sine quarter swing", sine, 0.125f, 1},
        {"sine full", sine, 0.5f, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.interpolator->interpolate(c.v), c.expected, 1e-5f) << c.name;
}

TEST(QInterpolatorTest, EaseIsFlatAtBothEnds) {
    I::AccelerateDecelerate ease(1, 1);
    const float h = 1e-3f;
    // The cosine ease starts like (pi x h)^2 / 4, so at h = 0.001 the slope is about 0.0025, well
    // under the limit; a linear start would give 1.
    EXPECT_LT(ease.interpolate(h) / h, 0.01f);
    EXPECT_LT((1 - ease.interpolate(1 - h)) / h, 0.01f);
    // and steepest in the middle
    EXPECT_NEAR((ease.interpolate(0.5f + h) - ease.interpolate(0.5f - h)) / (2 * h), I::PI / 2, 1e-2f);
}

TEST(QInterpolatorTest, OvershootDipsAndOvershootsByAQuarter) {
    I::AnticipateOvershoot overshoot(5, 5);
    float lowest = 1, highest = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float value = overshoot.interpolate(static_cast<float>(i) / 1000);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(lowest, -0.26f, 0.01f);
    EXPECT_NEAR(highest, 1.26f, 0.01f);
}

}  // namespace
