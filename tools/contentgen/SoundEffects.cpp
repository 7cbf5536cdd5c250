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

// Drives a signal into a soft clip: a low tone gains the overtones that a
// phone's small speaker plays, so that its weight is heard there too.
float saturate(float x, float drive) { return static_cast<float>(std::tanh(drive * x) / std::tanh(drive)); }

// The machine gun: a sharp crack, the bark of the muzzle blast in the middle
// of the range, and a short thump driven hard enough to ring in its
// overtones, over in about a tenth of a second so that shots at ten a second
// stay apart.
std::vector<float> gun(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad crack = Biquad::bandPass(3200 * p.pitch, 0.7, p.rate);
    Biquad bark = Biquad::bandPass(1050 * p.pitch, 1.1, p.rate);
    Biquad bark2 = Biquad::bandPass(1050 * p.pitch, 1.1, p.rate);
    Biquad air = Biquad::lowPass(4000 * p.pitch, 0.7, p.rate);
    Sweep thump(190 * p.pitch, 85 * p.pitch, 0.035, p.rate);
    return render(p, [&](double t) {
        const float n = noise.next();
        const float body = saturate(thump.next(t) * decay(t, 0.022, 0.0008), 3.0f);
        return 0.6f * crack.process(n) * decay(t, 0.006, 0.0003) +
               5.0f * bark2.process(bark.process(n)) * decay(t, 0.018, 0.0006) +
               0.25f * air.process(n) * decay(t, 0.045, 0.001) + 0.42f * body;
    });
}

// The cannon: a deeper, longer shot, the boom of its blast carried in the
// middle of the range, and the clank of the breech.
std::vector<float> cannon(const EffectParameters& p) {
    Noise noise(p.seed);
    Biquad crack = Biquad::bandPass(2400 * p.pitch, 0.7, p.rate);
    Biquad boom = Biquad::bandPass(620 * p.pitch, 0.9, p.rate);
    Biquad boom2 = Biquad::bandPass(620 * p.pitch, 0.9, p.rate);
    Biquad echo = Biquad::bandPass(1300 * p.pitch, 0.6, p.rate);
    Sweep thump(130 * p.pitch, 48 * p.pitch, 0.08, p.rate);
    return render(p, [&](double t) {
        const float n = noise.next();
        const float body = saturate(thump.next(t) * decay(t, 0.06, 0.001), 3.5f);
        const float clank =
            static_cast<float>(std::sin(TAU * 640 * p.pitch * t) + 0.7 * std::sin(TAU * 1390 * p.pitch * t) +
                               0.4 * std::sin(TAU * 2270 * p.pitch * t));
        return 1.0f * crack.process(n) * decay(t, 0.012, 0.0004) +
               6.5f * boom2.process(boom.process(n)) * decay(t, 0.06, 0.0008) +
               1.1f * echo.process(n) * decay(t - 0.02, 0.11) + 0.36f * body + 0.22f * clank * decay(t - 0.03, 0.03);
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

// An explosion: a bright crack, a blast of noise whose brightness falls
// away into a roar in the middle of the range and a long low rumble driven
// into its overtones, a sub-bass thump, and crackle as debris falls.
std::vector<float> explosion(const EffectParameters& p) {
    Noise noise(p.seed), sparks(p.seed * 7919 + 1), wander(p.seed * 104729 + 7);
    Biquad blast1 = Biquad::lowPass(3000, 0.7, p.rate), blast2 = Biquad::lowPass(3000, 0.7, p.rate);
    Biquad roar = Biquad::bandPass(750 * p.pitch, 0.8, p.rate), roar2 = Biquad::bandPass(900 * p.pitch, 0.8, p.rate);
    Biquad rumble = Biquad::lowPass(160 * p.pitch, 0.9, p.rate);
    Biquad crackle = Biquad::bandPass(2400 * p.pitch, 1.2, p.rate);
    Biquad crack = Biquad::highPass(1500 * p.pitch, 0.7, p.rate);
    Biquad swell = Biquad::lowPass(6, 0.7, p.rate);
    Sweep thump(80 * p.pitch, 32 * p.pitch, 0.3, p.rate);
    int step = 0;
    const double fadeStart = p.seconds - 0.2;
    return render(p, [&](double t) {
        if (step++ % 32 == 0) {
            const double cutoff = (300 + 5000 * std::exp(-t / 0.16)) * p.pitch;
            blast1.retune(cutoff, 0.7, p.rate);
            blast2.retune(cutoff, 0.7, p.rate);
        }
        const float n = noise.next();
        // The roar surges a little, as the fire billows.
        const float surge = 1 + 2.5f * swell.process(wander.next());
        const float blast = blast2.process(blast1.process(n)) * decay(t, 0.3, 0.003);
        const float mid = (roar.process(n) + roar2.process(n)) * surge * decay(t, 0.45, 0.01);
        const float low = saturate(3 * rumble.process(n) * decay(t, 0.7, 0.02), 2.5f);
        const float s = sparks.next();
        const float pop = std::fabs(s) > 0.994f - 0.005f * std::exp(-t / 0.5) ? s : 0;
        const float debris = crackle.process(pop * 6) * decay(t - 0.08, 0.4);
        const float body = saturate(thump.next(t) * decay(t, 0.25, 0.003), 2.0f);
        const float fade = t > fadeStart ? static_cast<float>(std::max(0.0, 1 - (t - fadeStart) / 0.2)) : 1;
        return fade * (1.2f * crack.process(n) * decay(t, 0.012, 0.002) + 0.8f * blast + 1.6f * mid + 0.45f * low +
                       0.55f * body + 0.6f * debris);
    });
}

// The interface click: a short wooden tick.
std::vector<float> click(const EffectParameters& p) {
    return render(p, [&](double t) {
        return static_cast<float>(std::sin(TAU * 1600 * p.pitch * t) * decay(t, 0.007, 0.0012) +
                                  0.35 * std::sin(TAU * 3350 * p.pitch * t) * decay(t, 0.004, 0.0008) +
                                  0.5 * std::sin(TAU * 420 * p.pitch * t) * decay(t, 0.01, 0.001));
    });
}

// A small struck chime: a fundamental beating gently against a twin a
// shade sharp, the partials of a tuned bar above it, each dying away faster
// the higher it is, and the tick of the mallet. The note rings out to
// silence well inside the sound.
double chime(double f, double t, double tau, double mallet = 1) {
    if (t < 0) return 0;
    static constexpr double ratios[] = {2.0, 2.76, 4.1, 5.4};
    static constexpr double levels[] = {0.22, 0.3, 0.12, 0.07};
    double v = 0.7 * std::sin(TAU * f * t) + 0.3 * std::sin(TAU * f * 1.0025 * t + 0.7);
    for (int k = 0; k < 4; ++k)
        v += levels[k] * std::sin(TAU * ratios[k] * f * t) * std::exp(-t * ratios[k] / tau / 1.6);
    const double strike = mallet * 0.5 * std::sin(TAU * 7.3 * f * t + 1) * std::exp(-t / 0.004);
    return (v + strike) * decay(t, tau, 0.0015);
}

// The last part of a sound fades to nothing over `length` seconds.
float tailFade(double t, double seconds, double length) {
    return t > seconds - length ? static_cast<float>(std::max(0.0, (seconds - t) / length)) : 1.0f;
}

// A star is won: three chimes rising (E6, G6, C7), the last held longest.
std::vector<float> starUp(const EffectParameters& p) {
    return render(p, [&](double t) {
        return tailFade(t, p.seconds, 0.2) * static_cast<float>(0.5 * chime(1318.5 * p.pitch, t, 0.18) +
                                                                0.5 * chime(1568.0 * p.pitch, t - 0.08, 0.18) +
                                                                0.65 * chime(2093.0 * p.pitch, t - 0.16, 0.28));
    });
}

// A star is lost: two soft chimes falling a minor third (G5, E-flat 5),
// struck gently, the second sagging a little.
std::vector<float> starDown(const EffectParameters& p) {
    double phase = 0;
    return render(p, [&](double t) {
        double second = 0;
        if (t >= 0.14) {
            const double u = t - 0.14;
            const double f = 622.25 * p.pitch * (1 - 0.03 * std::min(u / 0.3, 1.0));
            phase += TAU * f / p.rate;
            second = (0.8 * std::sin(phase) + 0.25 * std::sin(2.76 * phase) * std::exp(-u / 0.08) +
                      0.12 * std::sin(2 * phase) * std::exp(-u / 0.15)) *
                     decay(u, 0.24, 0.004);
        }
        return tailFade(t, p.seconds, 0.2) *
               static_cast<float>(0.6 * chime(783.99 * p.pitch, t, 0.14, 0.3) + 0.7 * second);
    });
}

// A soft, round tone: odd harmonics falling off fast.
double softTone(double f, double t) {
    return std::sin(TAU * f * t) + std::sin(3 * TAU * f * t) / 9 + std::sin(5 * TAU * f * t) / 25;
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

// The player's engine, one loop that repeats without a seam: every tone and
// every slow swell is a whole number of cycles long and the noise is folded
// round. A V12's exhaust pulses at 100 a second, each a crack that rings
// through two resonances of the stacks, their strength wandering from
// pulse to pulse and swelling slowly over the loop, so that six seconds of
// it never sound like one; the propeller's blade beat and the rush of air
// ride on top.
std::vector<float> engineLoop(const EffectParameters& p) {
    const size_t frames = static_cast<size_t>(p.seconds * p.rate);
    std::vector<float> out(frames, 0.0f);
    Noise noise(p.seed);
    const double loop = static_cast<double>(frames) / p.rate;
    // Whole cycles per loop.
    auto whole = [loop](double hz) { return std::max(1.0, std::round(hz * loop)) / loop; };
    const int pulses = static_cast<int>(std::lround(100 * p.pitch * loop));
    const double pulseRate = pulses / loop;
    const double swellA = whole(0.5), swellB = whole(1.3), blades = whole(38 * p.pitch);
    auto swell = [&](double t) { return 1 + 0.18 * std::sin(TAU * swellA * t) + 0.1 * std::sin(TAU * swellB * t + 2); };
    const double low = 480 * p.pitch, high = 1450 * p.pitch;
    const size_t pulseFrames = static_cast<size_t>(0.02 * p.rate);
    Biquad snap = Biquad::bandPass(2600 * p.pitch, 0.8, p.rate);
    for (int k = 0; k < pulses; ++k) {
        // Every sixth pulse a touch stronger: one bank of cylinders.
        const double at = k / pulseRate;
        const float accent = (k % 6 == 0 ? 1.2f : 1.0f) * (0.7f + 0.3f * noise.next()) * static_cast<float>(swell(at));
        // A little early or late, as no engine keeps perfect time.
        const size_t start = static_cast<size_t>(std::lround((at + 0.0004 * noise.next()) * p.rate + frames)) % frames;
        for (size_t i = 0; i < pulseFrames; ++i) {
            const double t = static_cast<double>(i) / p.rate;
            const double ring = std::sin(TAU * low * t) * decay(t, 0.0035, 0.0004) +
                                0.55 * std::sin(TAU * high * t) * decay(t, 0.0016, 0.0002);
            out[(start + i) % frames] +=
                accent * static_cast<float>(ring + 0.5 * snap.process(noise.next()) * decay(t, 0.0012, 0.0002));
        }
    }
    // The noise is filtered twice round the loop, so that its end meets its start.
    Biquad air = Biquad::bandPass(1100 * p.pitch, 0.7, p.rate);
    std::vector<float> raw(frames), hiss(frames);
    for (float& s : raw) s = noise.next();
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < frames; ++i) hiss[i] = air.process(raw[i]);
    const double drone = whole(50 * p.pitch);
    Biquad smooth = Biquad::lowPass(6000 * p.pitch, 0.7, p.rate);
    std::vector<float> mixed(frames);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / p.rate;
            const double beat = 0.55 + 0.45 * std::sin(TAU * blades * t);
            const double hum = 0.13 * std::sin(TAU * drone * t) + 0.08 * std::sin(TAU * 2 * drone * t + 1.3);
            mixed[i] = smooth.process(
                static_cast<float>(out[i] * (0.85 + 0.15 * beat) + hum * swell(t) + 0.45 * hiss[i] * beat));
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

// The airfield at rest, behind the screens before, between and after the
// flights: wind rising and falling, the sea breaking on the beach twice a
// loop, and now and then a bird far off. One loop without a seam: the noise
// is filtered twice round and every swell is a whole number of cycles long.
std::vector<float> ambience(const EffectParameters& p) {
    const size_t frames = static_cast<size_t>(p.seconds * p.rate);
    const double loop = static_cast<double>(frames) / p.rate;
    auto whole = [loop](double hz) { return std::max(1.0, std::round(hz * loop)) / loop; };
    Noise noise(p.seed);
    std::vector<float> windRaw(frames), surfRaw(frames);
    for (size_t i = 0; i < frames; ++i) windRaw[i] = noise.next(), surfRaw[i] = noise.next();
    Biquad wind = Biquad::bandPass(520 * p.pitch, 0.5, p.rate), surf = Biquad::bandPass(900 * p.pitch, 0.6, p.rate);
    Biquad surfLow = Biquad::lowPass(2500 * p.pitch, 0.7, p.rate);
    std::vector<float> out(frames);
    const double gusts = whole(0.23), flutter = whole(0.9), waves = 2 / loop;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / p.rate;
            const double gust = 0.6 + 0.3 * std::sin(TAU * gusts * t) + 0.1 * std::sin(TAU * flutter * t + 1);
            // A wave builds slowly, breaks and runs back hissing.
            const double phase = std::fmod(t * waves, 1.0);
            const double wave = phase < 0.35 ? phase / 0.35 : std::exp(-(phase - 0.35) / 0.18);
            out[i] = static_cast<float>(gust * wind.process(windRaw[i]) +
                                        0.7 * wave * wave * surfLow.process(surf.process(surfRaw[i])));
        }
    }
    // A bird: two quick chirps falling from 3.6 kHz, at two places in the loop.
    for (double at : {0.27 * loop, 0.71 * loop}) {
        for (int chirp = 0; chirp < 2; ++chirp) {
            const size_t start = static_cast<size_t>((at + 0.13 * chirp) * p.rate);
            double phase = 0;
            for (size_t i = 0; i < static_cast<size_t>(0.07 * p.rate); ++i) {
                const double t = static_cast<double>(i) / p.rate;
                phase += TAU * (3600 - 9000 * t) * p.pitch / p.rate;
                out[(start + i) % frames] += static_cast<float>(0.05 * std::sin(phase) * std::sin(TAU * t / 0.14));
            }
        }
    }
    return out;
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
        {"ambience", ambience},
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
    if (loudest > 0 && p.drive > 0) {
        const float d = p.drive, full = static_cast<float>(std::tanh(d));
        for (float& s : sound.samples) s = static_cast<float>(std::tanh(d * s / loudest)) / full;
        loudest = 1;
    }
    // A loop sounds for as long as it plays: whatever sits off centre after
    // the clip is taken out.
    const bool loops = p.recipe == "engine" || p.recipe == "ambience";
    if (loops && !sound.samples.empty()) {
        double mean = 0;
        for (float s : sound.samples) mean += s;
        mean /= static_cast<double>(sound.samples.size());
        loudest = 0;
        for (float& s : sound.samples) loudest = std::max(loudest, std::fabs(s -= static_cast<float>(mean)));
    }
    if (loudest > 0)
        for (float& s : sound.samples) s *= p.peak / loudest;
    // No effect ends on a step: its last tenth (at least 4 ms) fades to
    // nothing along a half cosine, so that what still rings dies away. The
    // loops are left whole, their ends run into their starts.
    if (!loops) {
        const size_t n = sound.samples.size();
        const size_t tail = std::min(n, std::max(n / 10, static_cast<size_t>(0.004 * p.rate)));
        for (size_t i = 0; i < tail; ++i)
            sound.samples[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(dsp::TAU / 2 * i / tail));
    }
    return sound;
}

namespace dsp {

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

}  // namespace dsp
