#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "Dsp.h"

using dsp::Biquad;
using dsp::decay;
using dsp::Noise;
using dsp::TAU;

namespace {

// A sine whose frequency glides exponentially from `from` to `to` over
// `glide` seconds; the phase is carried from sample to sample.
class Sweep {
public:
    Sweep(double from, double to, double glide, double rate) : m_from(from), m_to(to), m_glide(glide), m_rate(rate) {}
    float next(double t) {
        const double k = std::min(t / m_glide, 1.0);
        const double f = m_from * std::pow(m_to / m_from, k);
        m_phase += TAU * f / m_rate;
        return static_cast<float>(std::sin(m_phase));
    }

private:
    double m_from, m_to, m_glide, m_rate, m_phase = 0;
};

// Fills `frames` samples from f(t) with t in seconds.
std::vector<float> render(const EffectParameters& p, const std::function<float(double)>& f) {
    const size_t frames = static_cast<size_t>(p.seconds * p.rate);
    std::vector<float> out(frames);
    for (size_t i = 0; i < frames; ++i) out[i] = f(static_cast<double>(i) / p.rate);
    return out;
}

// The machine gun: a sharp crack, a short burst of powder noise and a low
// thump, over in about a tenth of a second so that shots at ten a second
// stay apart.
std::vector<float> gun(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad crack = Biquad::bandPass(2200 * p.pitch, 0.9, p.rate);
    Biquad body = Biquad::lowPass(1100 * p.pitch, 0.7, p.rate);
    Sweep thump(170 * p.pitch, 60 * p.pitch, 0.04, p.rate);
    return render(p, [&](double t) {
        const float n = noise.next();
        return 0.9f * crack.process(n) * decay(t, 0.010, 0.0005) + 0.45f * body.process(n) * decay(t, 0.03) +
               0.7f * thump.next(t) * decay(t, 0.028, 0.001);
    });
}

// The cannon: a deeper, longer shot with the clank of the breech.
std::vector<float> cannon(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad crack = Biquad::bandPass(1400 * p.pitch, 0.8, p.rate);
    Biquad body = Biquad::lowPass(650 * p.pitch, 0.7, p.rate);
    Sweep thump(120 * p.pitch, 38 * p.pitch, 0.09, p.rate);
    return render(p, [&](double t) {
        const float n = noise.next();
        const float clank =
            static_cast<float>(std::sin(TAU * 640 * p.pitch * t) + 0.6 * std::sin(TAU * 1390 * p.pitch * t));
        return 0.8f * crack.process(n) * decay(t, 0.018, 0.0005) + 0.6f * body.process(n) * decay(t, 0.07) +
               0.9f * thump.next(t) * decay(t, 0.08, 0.001) + 0.12f * clank * decay(t - 0.03, 0.025);
    });
}

// A shot striking metal: a bright clack with a short inharmonic ring.
std::vector<float> hit(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad tick = Biquad::highPass(2500 * p.pitch, 0.7, p.rate);
    const double partials[] = {1170, 2630, 3910, 5230};
    const double levels[] = {0.5, 0.35, 0.22, 0.12};
    const double taus[] = {0.045, 0.03, 0.02, 0.014};
    return render(p, [&](double t) {
        double ring = 0;
        for (int k = 0; k < 4; ++k)
            ring += levels[k] * std::sin(TAU * partials[k] * p.pitch * t) * decay(t, taus[k], 0.0008);
        const float thud = static_cast<float>(std::sin(TAU * 210 * p.pitch * t)) * decay(t, 0.02, 0.001);
        return 0.7f * tick.process(noise.next()) * decay(t, 0.006, 0.0003) + static_cast<float>(ring) + 0.4f * thud;
    });
}

// An explosion: a blast of noise whose brightness falls away quickly into a
// long low rumble, a sub-bass thump, and crackle as debris falls.
std::vector<float> explosion(const EffectParameters& p) {
    Noise noise(p.seed), sparks(p.seed * 7919 + 1);
    Biquad blast1 = Biquad::lowPass(3000, 0.7, p.rate), blast2 = Biquad::lowPass(3000, 0.7, p.rate);
    Biquad rumble = Biquad::lowPass(180 * p.pitch, 0.9, p.rate);
    Biquad crackle = Biquad::bandPass(1800 * p.pitch, 1.5, p.rate);
    Sweep thump(75 * p.pitch, 28 * p.pitch, 0.35, p.rate);
    int step = 0;
    const double fadeStart = p.seconds - 0.15;
    return render(p, [&](double t) {
        if (step++ % 32 == 0) {
            const double cutoff = (150 + 3200 * std::exp(-t / 0.18)) * p.pitch;
            blast1.retune(cutoff, 0.7, p.rate);
            blast2.retune(cutoff, 0.7, p.rate);
        }
        const float n = noise.next();
        const float blast = blast2.process(blast1.process(n)) * decay(t, 0.32, 0.004);
        const float low = rumble.process(n) * decay(t, 0.8, 0.02);
        // Sparse pops: a few hundred a second at first, thinning out.
        const float s = sparks.next();
        const float pop = std::fabs(s) > 0.995f - 0.004f * std::exp(-t / 0.5) ? s : 0;
        const float crack = crackle.process(pop * 6) * decay(t - 0.05, 0.35);
        const float fade = t > fadeStart ? static_cast<float>(std::max(0.0, 1 - (t - fadeStart) / 0.15)) : 1;
        return fade * (0.9f * blast + 2.2f * low + 0.8f * thump.next(t) * decay(t, 0.3, 0.003) + 0.35f * crack);
    });
}

// The interface click: a short wooden tick.
std::vector<float> click(const EffectParameters& p) {
    return render(p, [&](double t) {
        return static_cast<float>(std::sin(TAU * 1600 * p.pitch * t) * decay(t, 0.007, 0.0008) +
                                  0.35 * std::sin(TAU * 3350 * p.pitch * t) * decay(t, 0.004, 0.0008) +
                                  0.5 * std::sin(TAU * 420 * p.pitch * t) * decay(t, 0.01, 0.001));
    });
}

// A small bell: a sine with a quiet inharmonic overtone.
double bell(double f, double t, double tau) {
    if (t < 0) return 0;
    return (std::sin(TAU * f * t) + 0.25 * std::sin(TAU * 2.76 * f * t) * std::exp(-t / (tau * 0.4))) *
           decay(t, tau, 0.003);
}

// A star is won: three bell notes rising (E6, G6, C7).
std::vector<float> starUp(const EffectParameters& p) {
    return render(p, [&](double t) {
        return static_cast<float>(0.5 * bell(1318.5 * p.pitch, t, 0.22) + 0.5 * bell(1568.0 * p.pitch, t - 0.08, 0.22) +
                                  0.6 * bell(2093.0 * p.pitch, t - 0.16, 0.3));
    });
}

// A soft, round tone: odd harmonics falling off fast.
double softTone(double f, double t) {
    return std::sin(TAU * f * t) + std::sin(3 * TAU * f * t) / 9 + std::sin(5 * TAU * f * t) / 25;
}

// A star is lost: two soft notes falling a minor third (G5, E-flat 5), the
// second sagging a little.
std::vector<float> starDown(const EffectParameters& p) {
    double phase = 0;
    return render(p, [&](double t) {
        double second = 0;
        if (t >= 0.14) {
            const double u = t - 0.14;
            phase += TAU * 622.25 * p.pitch * (1 - 0.03 * std::min(u / 0.3, 1.0)) / p.rate;
            second = (std::sin(phase) + std::sin(3 * phase) / 9) * decay(u, 0.22, 0.004);
        }
        return static_cast<float>(0.6 * softTone(783.99 * p.pitch, t) * decay(t, 0.12, 0.004) + 0.7 * second);
    });
}

// The cockpit's warning: two short bright beeps, high then lower, in the
// band a phone's speaker plays, so it is heard over the engine.
std::vector<float> warning(const EffectParameters& p) {
    // Flat for most of a beep, with quick soft edges so it does not click.
    auto beep = [](double f, double t) {
        const double length = 0.16, edge = 0.008;
        if (t < 0 || t > length) return 0.0;
        const double envelope = std::min({1.0, t / edge, (length - t) / edge});
        return envelope * softTone(f, t);
    };
    return render(p, [&](double t) {
        return static_cast<float>(0.8 * (beep(1175 * p.pitch, t) + beep(880 * p.pitch, t - 0.22)));
    });
}

// A brass voice: sawtooth harmonics up to the Nyquist limit, brighter as the
// note swells.
double brass(double f, double t, double length, double rate) {
    if (t < 0 || t > length + 0.3) return 0;
    const double swell = std::min(t / 0.04, 1.0);
    const double release = t > length ? std::max(0.0, 1 - (t - length) / 0.3) : 1;
    const double brightness = 0.35 + 0.4 * swell;
    double v = 0;
    for (int n = 1; n * f < rate * 0.45 && n <= 24; ++n)
        v += std::sin(TAU * n * f * t) / n * std::pow(brightness, n - 1);
    return v * swell * release;
}

// The mission is won: a rising fanfare (G4 C5 E5) into a held C major chord
// with a cymbal.
std::vector<float> completed(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad cymbal = Biquad::highPass(5000, 0.7, p.rate);
    const double r = p.rate, k = p.pitch;
    return render(p, [&](double t) {
        double v = 0.5 * brass(392.0 * k, t, 0.11, r) + 0.5 * brass(523.25 * k, t - 0.13, 0.11, r) +
                   0.5 * brass(659.25 * k, t - 0.26, 0.11, r);
        const double chord = 0.39, hold = p.seconds - chord - 0.45;
        for (double f : {523.25, 659.25, 783.99, 1046.5}) v += 0.3 * brass(f * k, t - chord, hold, r);
        v += 0.4 * brass(130.81 * k, t - chord, hold, r);
        return static_cast<float>(v) + 0.25f * cymbal.process(noise.next()) * decay(t - chord, 0.5, 0.002);
    });
}

// The player's engine, one loop of exactly two seconds that repeats without a
// seam: every tone is a whole number of cycles long and the noise is folded
// round. A V12's exhaust pulses at 110 a second ring through a low resonance
// with a little unevenness from pulse to pulse, with the propeller's blade
// beat and the hiss of air on top. The game plays it from pitch 0.8 (standing)
// to 1.1 (full speed).
std::vector<float> engineLoop(const EffectParameters& p) {
    const size_t frames = static_cast<size_t>(p.seconds * p.rate);
    std::vector<float> out(frames, 0.0f);
    Noise noise(p.seed);
    const double loop = static_cast<double>(frames) / p.rate;
    // Whole numbers of pulses and blade beats per loop.
    const int pulses = static_cast<int>(std::lround(110 * p.pitch * loop));
    const double pulseRate = pulses / loop;
    std::vector<float> level(pulses);
    for (float& l : level) l = 0.75f + 0.25f * noise.next();
    const double resonance = 260 * p.pitch, ring = 0.0045;
    const size_t pulseFrames = static_cast<size_t>(0.03 * p.rate);
    for (int k = 0; k < pulses; ++k) {
        // Every sixth pulse a touch stronger: one bank of cylinders.
        const float accent = (k % 6 == 0 ? 1.25f : 1.0f) * level[k];
        const size_t start = static_cast<size_t>(std::lround(k / pulseRate * p.rate));
        for (size_t i = 0; i < pulseFrames; ++i) {
            const double t = static_cast<double>(i) / p.rate;
            out[(start + i) % frames] +=
                accent * static_cast<float>(std::sin(TAU * resonance * t) * decay(t, ring, 0.0006));
        }
    }
    // A low drone under the pulses, whole cycles per loop.
    const double drone = std::lround(55 * p.pitch * loop) / loop;
    const double blades = std::lround(36 * p.pitch * loop) / loop;
    // The noise is filtered twice round the loop, so that its end meets its start.
    Biquad air = Biquad::bandPass(900 * p.pitch, 0.6, p.rate);
    std::vector<float> hiss(frames);
    std::vector<float> raw(frames);
    for (float& s : raw) s = noise.next();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < frames; ++i) hiss[i] = air.process(raw[i]);
    Biquad smooth = Biquad::lowPass(1800 * p.pitch, 0.7, p.rate);
    std::vector<float> mixed(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / p.rate;
            const double beat = 0.6 + 0.4 * std::sin(TAU * blades * t);
            const double low = 0.35 * std::sin(TAU * drone * t) + 0.15 * std::sin(TAU * 2 * drone * t + 1.3);
            mixed[i] = smooth.process(static_cast<float>(out[i] * (0.8 + 0.2 * beat) + low + 0.25 * hiss[i] * beat));
        }
    }
    // The loop begins where it rises through its quietest point, so that it
    // starts without a click; being a loop, it may begin anywhere.
    size_t begin = 0;
    for (size_t i = 0; i + 1 < frames; ++i)
        if (mixed[i] <= 0 && mixed[i + 1] > 0 && std::fabs(mixed[i]) < std::fabs(mixed[begin])) begin = i + 1;
    std::rotate(mixed.begin(), mixed.begin() + static_cast<long>(begin), mixed.end());
    return mixed;
}

const std::map<std::string, std::function<std::vector<float>(const EffectParameters&)>>& recipes() {
    static const std::map<std::string, std::function<std::vector<float>(const EffectParameters&)>> table = {
        {"gun", gun},
        {"cannon", cannon},
        {"hit", hit},
        {"explosion", explosion},
        {"click", click},
        {"warning", warning},
        {"star_up", starUp},
        {"star_down", starDown},
        {"completed", completed},
        {"engine", engineLoop},
    };
    return table;
}

}  // namespace

bool knownRecipe(const std::string& recipe) { return recipes().count(recipe) != 0; }

Sound synthesizeEffect(const EffectParameters& p) {
    Sound sound;
    sound.rate = p.rate;
    sound.channels = 1;
    auto found = recipes().find(p.recipe);
    if (found == recipes().end()) return sound;
    sound.samples = found->second(p);
    float loudest = 0;
    for (float s : sound.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : sound.samples) s *= p.peak / loudest;
    // No effect ends on a step: the last few milliseconds fade to nothing.
    // The loop is left whole, its end runs into its start.
    if (p.recipe != "engine") {
        const size_t tail = std::min<size_t>(sound.samples.size(), static_cast<size_t>(0.004 * p.rate));
        for (size_t i = 0; i < tail; ++i) sound.samples[sound.samples.size() - 1 - i] *= static_cast<float>(i) / tail;
    }
    return sound;
}

namespace dsp {

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace dsp
