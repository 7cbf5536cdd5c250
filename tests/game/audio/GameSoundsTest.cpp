// The packaged sounds as the game hears them: every sound it names is there
// and decodes, the loops join, nothing starts or ends on a click, and the
// gunfire leaves room for the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "framework/audio/SoundDecoder.h"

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
    std::set<std::string> names = {"click", "hit", "explosion", "completed", "star_up", "star_down", "spitfire-engine"};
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
        if (name == "spitfire-engine") continue;
        EXPECT_LT(std::fabs(sample(*s, 0)), 0.02f) << name << " starts on a click";
        EXPECT_LT(std::fabs(sample(*s, s->frames() - 1)), 0.02f) << name << " ends on a click";
    }
}

TEST(GameSoundsTest, TheEngineAndTheMusicLoopWithoutASeam) {
    auto engine = decoded("spitfire-engine");
    auto music = decoded("music");
    ASSERT_TRUE(engine && music);
    expectSeamless(*engine, "spitfire-engine");
    expectSeamless(*music, "music");
    EXPECT_EQ(music->channels, 2);
    EXPECT_GE(music->frames(), 60u * music->sampleRate);
}

TEST(GameSoundsTest, GunfireAtItsFastestLeavesTheEngineHeard) {
    auto gun = decoded("gun"), engine = decoded("spitfire-engine");
    ASSERT_TRUE(gun && engine);
    // The machine gun fires every 0.1 s at full volume; the engine plays at
    // 0.24 standing to 0.33 flat out.
    const double gunSeconds = static_cast<double>(gun->frames()) / gun->sampleRate;
    const float burst = rms(*gun) * static_cast<float>(std::sqrt(gunSeconds / 0.1));
    EXPECT_LT(burst, rms(*engine) * 0.33f * 1.2f);
    float gunPeak = 0;
    for (int16_t v : gun->samples) gunPeak = std::max(gunPeak, std::fabs(v / 32768.0f));
    EXPECT_LT(gunPeak, 0.5f);
}

TEST(GameSoundsTest, AllSoundsTogetherStayUnderOneAndAHalfMegabytes) {
    uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SKYFRAY_CONTENT_DIR) / "sounds"))
        bytes += entry.file_size();
    EXPECT_LT(bytes, 1500u * 1000);
}

}  // namespace
