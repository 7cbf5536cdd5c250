/*
 * Computes the easing curves that turn a linear position into the one a transform sees.
 */
#include "framework/menus/QInterpolator.h"

#include <cmath>

float QInterpolator::AccelerateDecelerate::interpolate(float v) const {
    // Runs from 0 at v = 0 to 1 at v = 1, through 0.5 in the middle, where the two halves meet.
    const float u = 0.5f + 0.5f * std::cos((v + 1) * PI);
    if (u < 0.5f) return 0.5f * std::pow(2 * u, strength1);
    return 1 - 0.5f * std::pow(2 * (1 - u), strength2);
}

float QInterpolator::AnticipateOvershoot::interpolate(float v) const {
    if (v < 0.5f) {
        const float t = 2 * v;
        return 0.5f * (t * t * t * (strength1 + 1) - t * t * strength1);
    }
    // Here t runs from -1 to 0, so the curve starts at 0.5 whatever strength2 is.
    const float t = 2 * v - 2;
    return 0.5f * (t * t * strength2 + t * t * t * (strength2 + 1)) + 1;
}

float QInterpolator::SineWave::interpolate(float v) const { return std::sin(2 * v * PI * count); }

float QInterpolator::Padded::interpolate(float v) const {
    float a;
    if (v < start)
        a = 0;
    else if (v > end)
        a = 1;
    else
        a = (v - start) / (end - start);
    // With start 0.2 and end 0.6, a v of 0.4 arrives here as 0.5.
    return interpolator ? interpolator->interpolate(a) : a;
}
