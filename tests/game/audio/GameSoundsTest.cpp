// The packaged sounds as the game hears them: every sound it names is there
// and decodes, the loops join, nothing starts or ends on a click, the action
// is heard on a phone's speaker, the effects are balanced by loudness, and
// the gunfire leaves room for the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "framework/audio/SoundDecoder.h"
#include "game/audio/GameAudio.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<DecodedSound> decoded(const std::string& name) {
    const std::string bytes = readFile(fs::path(SKYFRAY_CONTENT_DIR) / ("sounds/" + name + ".ogg"));
    std::string problem;
    auto sound = decodeSound(std::vector<uint8_t>(bytes.begin(), bytes.end()), problem);
    EXPECT_TRUE(sound) << name << ": " << problem;
    return sound;
}

float sample(const DecodedSound& s, size_t frame, int channel = 0) {
    return s.samples[frame * s.channels + channel] / 32768.0f;
}

float rms(const DecodedSound& s) {
    double sum = 0;
    for (int16_t v : s.samples) sum += (v / 32768.0) * (v / 32768.0);
    return static_cast<float>(std::sqrt(sum / s.samples.size()));
}

// The names the game plays: its own, and those the model files give.
std::set<std::string> namedSounds() {
    std::set<std::string> names = {"click",     "hit",     "explosion",       "completed", "star_up",
                                   "star_down", "warning", "spitfire-engine", "ambience"};
    const std::regex attribute(R"((?:shootSound|hitSound|killsound)=\"([^\"]+)\")");
    for (const char* file : {"obj/objs.xml", "obj/weapon.xml"}) {
        const std::string text = readFile(fs::path(SKYFRAY_CONTENT_DIR) / file);
        for (std::sregex_iterator it(text.begin(), text.end(), attribute), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// The jump from the last sample round to the first is one a sound makes
// anyway: no larger than the 99th percentile of the jumps inside, with room
// for the codec's error at the two ends. A loop that does not join jumps by
// a good part of its amplitude.
void expectSeamless(const DecodedSound& s, const std::string& name) {
    for (int c = 0; c < s.channels; ++c) {
        std::vector<float> steps;
        for (size_t i = 1; i < s.frames(); ++i) steps.push_back(std::fabs(sample(s, i, c) - sample(s, i - 1, c)));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float p99 = steps[steps.size() * 99 / 100];
        EXPECT_LT(std::fabs(sample(s, 0, c) - sample(s, s.frames() - 1, c)), 1.5f * p99) << name << " channel " << c;
    }
}

TEST(GameSoundsTest, EverySoundTheGameNamesIsPackagedAndStartsAndEndsQuietly) {
    const std::set<std::string> names = namedSounds();
    EXPECT_TRUE(names.count("gun") && names.count("cannon"));  // the weapons' shots
    for (const std::string& name : names) {
        auto s = decoded(name);
        if (!s) continue;
        EXPECT_EQ(s->channels, 1) << name;
        if (name == "spitfire-engine" || name == "ambience") continue;
        EXPECT_LT(std::fabs(sample(*s, 0)), 0.02f) << name << " starts on a click";
        EXPECT_LT(std::fabs(sample(*s, s->frames() - 1)), 0.02f) << name << " ends on a click";
    }
}

TEST(GameSoundsTest, TheEngineTheAmbienceAndTheMusicLoopWithoutASeam) {
    auto engine = decoded("spitfire-engine"), ambience = decoded("ambience");
    auto music = decoded("music");
    ASSERT_TRUE(engine && ambience && music);
    expectSeamless(*engine, "spitfire-engine");
    expectSeamless(*ambience, "ambience");
    // Long enough that the engine's swells do not come round like a tape loop.
    EXPECT_GE(engine->frames(), 5u * engine->sampleRate);
    expectSeamless(*music, "music");
    EXPECT_EQ(music->channels, 2);
    EXPECT_GE(music->frames(), 60u * music->sampleRate);
}

// One channel as floats.
std::vector<double> samplesOf(const DecodedSound& s) {
    std::vector<double> v(s.frames());
    for (size_t i = 0; i < v.size(); ++i) v[i] = sample(s, i);
    return v;
}

// In-place radix-2 transform; `inverse` undoes it (scaled by 1/n).
void fft(std::vector<std::complex<double>>& a, bool inverse) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    if (inverse)
        for (auto& x : a) x /= static_cast<double>(n);
}

// The part of a sound between `low` and `high` Hz, as a phone's small
// speaker plays it (an ideal band filter).
std::vector<double> band(const std::vector<double>& v, int rate, double low, double high) {
    size_t n = 1;
    while (n < v.size()) n <<= 1;
    std::vector<std::complex<double>> a(n);
    std::copy(v.begin(), v.end(), a.begin());
    fft(a, false);
    for (size_t k = 0; k < n; ++k) {
        const double f = static_cast<double>(std::min(k, n - k)) * rate / static_cast<double>(n);
        if (f < low || f > high) a[k] = 0;
    }
    fft(a, true);
    std::vector<double> out(v.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = a[i].real();
    return out;
}

double energy(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x * x;
    return sum;
}

// Loudness as one hears a short sound: the RMS of its loudest 100 ms, in dBFS.
double loudness(const std::vector<double>& v, int rate) {
    const size_t window = std::min(v.size(), static_cast<size_t>(rate / 10));
    double sum = 0, best = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        sum += v[i] * v[i];
        if (i >= window) sum -= v[i - window] * v[i - window];
        best = std::max(best, sum);
    }
    return 10 * std::log10(std::max(best / static_cast<double>(window), 1e-12));
}

struct Heard {
    double bandShare, phoneLoudness, peak, offset;
};

Heard hear(const DecodedSound& s) {
    const std::vector<double> v = samplesOf(s), phone = band(v, s.sampleRate, 400, 8000);
    Heard h{energy(phone) / std::max(energy(v), 1e-12), loudness(phone, s.sampleRate), 0, 0};
    for (double x : v) h.peak = std::max(h.peak, std::fabs(x)), h.offset += x;
    h.offset = std::fabs(h.offset) / static_cast<double>(v.size());
    return h;
}

TEST(GameSoundsTest, TheActionIsHeardOnAPhoneSpeakerAndNoSoundOutshoutsTheOthers) {
    std::map<std::string, Heard> heard;
    for (const std::string& name : namedSounds())
        if (auto s = decoded(name)) heard[name] = hear(*s);
    // The shots, the blast and the engine carry a third of their energy where
    // a phone's speaker plays, not only in thumps below it.
    for (const char* name : {"gun", "cannon", "explosion", "spitfire-engine"})
        EXPECT_GE(heard[name].bandShare, 1.0 / 3) << name;
    double quietest = 0, loudest = -100;
    std::string quietestName, loudestName;
    for (const auto& [name, h] : heard) {
        // The loops play at a part of their level: the engine at most at half.
        const double level = name == "spitfire-engine" ? 0.5 : name == "ambience" ? GameAudio::AMBIENCE_VOLUME : 1;
        EXPECT_LT(h.peak * level, 0.7) << name << " leaves no room in the mix";
        EXPECT_LT(h.offset, 0.003) << name << " sits off centre";  // -50 dBFS
        if (level < 1) continue;
        if (h.phoneLoudness < quietest) quietest = h.phoneLoudness, quietestName = name;
        if (h.phoneLoudness > loudest) loudest = h.phoneLoudness, loudestName = name;
    }
    // On the phone, within 10 dB of each other; the bigger the gun, the louder.
    EXPECT_LT(loudest - quietest, 10) << "from " << quietestName << " at " << quietest << " to " << loudestName
                                      << " at " << loudest << " dBFS";
    EXPECT_GT(heard["explosion"].phoneLoudness, heard["cannon"].phoneLoudness);
    EXPECT_GT(heard["cannon"].phoneLoudness, heard["gun"].phoneLoudness);
    // The cockpit's warning is heard over the engine cruising flat out.
    const float cruise = GameAudio::engineLevel(PointF3{GameAudio::FULL_SPEED, 0, 0}, 1, 1, true).volume;
    EXPECT_GT(heard["warning"].phoneLoudness, heard["spitfire-engine"].phoneLoudness + 20 * std::log10(cruise) + 6);
}

TEST(GameSoundsTest, GunfireAtItsFastestLeavesTheEngineHeard) {
    auto gun = decoded("gun"), engine = decoded("spitfire-engine");
    ASSERT_TRUE(gun && engine);
    // The machine gun fires every 0.1 s at full volume; the engine cruises at
    // its level flat out at full throttle.
    const float cruise = GameAudio::engineLevel(PointF3{GameAudio::FULL_SPEED, 0, 0}, 1, 1, true).volume;
    const double gunSeconds = static_cast<double>(gun->frames()) / gun->sampleRate;
    const float burst = rms(*gun) * static_cast<float>(std::sqrt(gunSeconds / 0.1));
    EXPECT_LT(burst, rms(*engine) * cruise * 2.0f);  // no more than 6 dB over it
}

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// What each screen plays for as long as it shows: the music on the menus,
// the engine cruising in flight, the ambience before and after a flight. The
// flight is the reference; the menus may not blare over it (they did, 7 dB
// louder), and the airfield is quiet but heard on a phone (it was 11 dB under).
TEST(GameSoundsTest, FromTheMenusToTheFlightAndBackTheLevelHoldsSteady) {
    auto music = decoded("music"), engine = decoded("spitfire-engine"), ambience = decoded("ambience");
    ASSERT_TRUE(music && engine && ambience);
    const float cruise = GameAudio::engineLevel(PointF3{GameAudio::FULL_SPEED, 0, 0}, 1, 1, true).volume;
    const double flight = decibels(rms(*engine) * cruise);
    const double menus = decibels(rms(*music));
    const double airfield = decibels(rms(*ambience) * GameAudio::AMBIENCE_VOLUME);
    EXPECT_LT(std::fabs(menus - flight), 4) << "menus " << menus << " dBFS, flight " << flight << " dBFS";
    EXPECT_LT(airfield, flight - 4) << "the airfield is no quiet ambience";
    EXPECT_GT(airfield, flight - 10) << "the airfield " << airfield << " dBFS is lost under " << flight << " dBFS";
}

TEST(GameSoundsTest, AllSoundsTogetherStayUnderOneAndAHalfMegabytes) {
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SKYFRAY_CONTENT_DIR) / "sounds"))
        bytes += entry.file_size();
    EXPECT_LT(bytes, 1500u * 1000);
}

}  // namespace
