#pragma once

#include <memory>

// Maps a menu's raw transform position, which runs linearly with time, to the
// position its transform sees: easing, overshoot, oscillation or delays. Every
// field is fixed at construction.
class QInterpolator {
public:
    virtual ~QInterpolator() = default;
    virtual float interpolate(float v) const = 0;

    class Linear;
    class AccelerateDecelerate;
    class AnticipateOvershoot;
    class SineWave;
    class Padded;

    // Single precision on purpose: the curves are tuned with this value.
    static constexpr float PI = 3.1415927f;
};

class QInterpolator::Linear : public QInterpolator {
public:
    float interpolate(float v) const override { return v; }
};

// A cosine ease-in-out whose two halves are sharpened by the strengths; (1, 1)
// is the plain 0.5 - 0.5 cos(v pi).
class QInterpolator::AccelerateDecelerate : public QInterpolator {
public:
    AccelerateDecelerate(float s1, float s2) : strength1(s1), strength2(s2) {}
    float interpolate(float v) const override;

    const float strength1, strength2;
};

// Dips below 0 before the middle, passes 0.5 at the middle, overshoots 1 and
// settles on exactly 1 at the end.
class QInterpolator::AnticipateOvershoot : public QInterpolator {
public:
    AnticipateOvershoot(float s1, float s2) : strength1(s1), strength2(s2) {}
    float interpolate(float v) const override;

    const float strength1, strength2;
};

// count full swings between -1 and 1 over the position's range.
class QInterpolator::SineWave : public QInterpolator {
public:
    explicit SineWave(float c) : count(c) {}
    float interpolate(float v) const override;

    const float count;
};

// Holds 0 until start and 1 after end; the inner interpolator runs in between.
class QInterpolator::Padded : public QInterpolator {
public:
    Padded(float s, float e, std::shared_ptr<QInterpolator> i) : start(s), end(e), interpolator(std::move(i)) {}
    float interpolate(float v) const override;

    const float start, end;
    const std::shared_ptr<QInterpolator> interpolator;
};
