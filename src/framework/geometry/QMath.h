#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The few math helpers the game shares. Single precision throughout: the
// results are part of the game's behaviour.
struct QMath {
    static constexpr float PI = 3.1415927f;
    static constexpr float TWO_PI = 6.2831855f;
    // pi / 180 and 180 / pi as the game has always rounded them.
    static constexpr float DEG2RAD = 0.017453292f;
    static constexpr float RAD2DEG = 57.295776f;

    QMath() = delete;

    // Squared length, for comparing distances without a root.
    static float Sqr(float x, float y) { return x * x + y * y; }
    static float length(float x, float y) { return std::sqrt(x * x + y * y); }

    // Brings a (radians) into [-PI, PI] by whole turns, one turn at a time so
    // that the rounding is the same on every platform; -PI and PI stay as
    // they are. Infinity and NaN come back unchanged. From 2^24 up a float
    // has no fractional radians left and single turns stop changing the value
    // somewhat above that, so such angles are first cut to less than a turn.
    static float normalizedAngle(float a) {
        if (!std::isfinite(a)) {
            return a;
        }
        if (std::fabs(a) >= HUGE_ANGLE) {
            a = std::fmod(a, TWO_PI);
        }
        while (a < -PI) {
            a += TWO_PI;
        }
        while (a > PI) {
            a -= TWO_PI;
        }
        return a;
    }

    // The int a cast would give (truncated toward zero), but a value beyond
    // the int range gives the nearer end of it and NaN gives 0: there a cast
    // is undefined, and numbers from data files or runaway physics get there.
    static int32_t toInt(double v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
        if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(v);
    }

private:
    static constexpr float HUGE_ANGLE = 16777216.0f;
};
