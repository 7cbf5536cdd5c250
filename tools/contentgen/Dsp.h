#pragma once

// Small building blocks of the sound synthesisers. Every random number comes
// from a seeded generator, so a sound is the same on every build.
#include <cmath>
#include <cstdint>

namespace dsp {

constexpr double TAU = 6.283185307179586;

class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed ? seed : 1) {}
    // Uniform in -1 ... 1.
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

// Two-pole filters after the well-known audio cookbook formulas.
class Biquad {
public:
    static Biquad lowPass(double frequency, double q, double rate) { return make(frequency, q, rate, 0); }
    static Biquad highPass(double frequency, double q, double rate) { return make(frequency, q, rate, 1); }
    static Biquad bandPass(double frequency, double q, double rate) { return make(frequency, q, rate, 2); }

    float process(float x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
    // Moves the corner without losing the filter's state (sweeps).
    void retune(double frequency, double q, double rate) {
        Biquad next = make(frequency, q, rate, m_kind);
        b0 = next.b0, b1 = next.b1, b2 = next.b2, a1 = next.a1, a2 = next.a2;
    }

private:
    static Biquad make(double frequency, double q, double rate, int kind) {
        Biquad f;
        f.m_kind = kind;
        const double w = TAU * std::fmin(frequency, rate * 0.45) / rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        if (kind == 0) {
            f.b0 = (1 - c) / 2 / a0, f.b1 = (1 - c) / a0, f.b2 = (1 - c) / 2 / a0;
        } else if (kind == 1) {
            f.b0 = (1 + c) / 2 / a0, f.b1 = -(1 + c) / a0, f.b2 = (1 + c) / 2 / a0;
        } else {
            f.b0 = alpha / a0, f.b1 = 0, f.b2 = -alpha / a0;
        }
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }

    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int m_kind = 0;
};

// exp(-t / tau), with a short linear rise so that nothing starts with a click.
inline float decay(double t, double tau, double attack = 0.002) {
    if (t < 0) return 0;
    const double rise = t < attack ? t / attack : 1;
    return static_cast<float>(rise * std::exp(-t / tau));
}

// Frequency of a note: "A4" is 440 Hz, "C#5", "Bb3".
double noteFrequency(int midiNote);

}  // namespace dsp
