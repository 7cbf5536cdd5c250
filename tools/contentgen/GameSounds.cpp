/*
 * Makes the game's sound files and turns finished ones back into WAV. generateSounds walks the
 * description and sends its elements to generateEffect or generateMusic, which build a Sound in
 * memory and share writeOgg for encoding and saving. A bad element is reported on stderr and makes
 * the result false, while the others are still made. writeSoundAsWav goes the opposite way, from a
 * packaged file through the decoder to plain samples.
 */
#include "GameSounds.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DataFiles.h"
#include "MusicScore.h"
#include "OggVorbis.h"
#include "SoundEffects.h"
#include "framework/audio/SoundDecoder.h"

namespace fs = std::filesystem;

namespace {

bool writeOgg(const Sound& sound, float quality, const fs::path& path) {
    fs::create_directories(path.parent_path());
    const std::vector<uint8_t> bytes = encodeOggVorbis(sound, quality);
    // An empty result from the encoder counts as failure, and no file is written for it.
    return !bytes.empty() && writeBytes(path.string(), bytes);
}

bool generateEffect(const fs::path& description, const QXmlObject& element, const fs::path& out) {
    EffectParameters p;
    p.recipe = attributeOr(element, "recipe", "");
    p.rate = int(floatAttributeOr(element, "rate", 44100));
    p.seconds = floatAttributeOr(element, "seconds", 0.5f);
    p.pitch = floatAttributeOr(element, "pitch", 1);
    p.peak = floatAttributeOr(element, "peak", 0.5f);
    // Drive is pulled into 0 to 10 without a word, whereas a length or rate out of range is
    // refused below.
    p.drive = std::clamp(floatAttributeOr(element, "drive", 0), 0.0f, 10.0f);
    p.seed = uint32_t(floatAttributeOr(element, "seed", 1));
    // The length test is a negated "in range", so a NaN, which fails every comparison, is refused
    // too. Exactly 30 seconds and rates of exactly 8000 and 48000 pass.
    if (!knownRecipe(p.recipe) || !(p.seconds > 0 && p.seconds <= 30) || p.rate < 8000 || p.rate > 48000) {
        fprintf(stderr, "%s: sound %s: no recipe \"%s\", or a length or rate out of range\n", description.c_str(),
                element.value.c_str(), p.recipe.c_str());
        return false;
    }
    if (writeOgg(synthesizeEffect(p), floatAttributeOr(element, "quality", 0.3f), out / element.value)) return true;
    fprintf(stderr, "%s: sound %s: cannot be written\n", description.c_str(), element.value.c_str());
    return false;
}

bool generateMusic(const fs::path& description, const QXmlObject& element, const fs::path& out) {
    // The score's path is relative to the description's folder, not to the working directory.
    const fs::path scoreFile = description.parent_path() / attributeOr(element, "score", "music.txt");
    std::ifstream in(scoreFile);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    const Score score = parseScore(text.str(), problems);
    // Reading through rdbuf leaves the stream's own state alone, so !in still tells here that the
    // file could not be opened. A file that opens but holds no steps is caught by the second test.
    if (!in || score.steps == 0) problems.push_back("no music in it");
    // Prints the whole list before giving up, so a score with several mistakes can be mended in
    // one go. A single problem is enough to keep the music from being rendered.
    for (const std::string& problem : problems) fprintf(stderr, "%s: %s\n", scoreFile.c_str(), problem.c_str());
    if (!problems.empty()) return false;
    if (writeOgg(renderScore(score), floatAttributeOr(element, "quality", 0.1f), out / element.value)) return true;
    fprintf(stderr, "%s: music %s: cannot be written\n", description.c_str(), element.value.c_str());
    return false;
}

}  // namespace

bool generateSounds(const fs::path& description, const fs::path& out) {
    auto xml = readXmlFile(description);
    if (!xml) return true;
    bool ok = true;
    for (const QXmlObject& element : xml->objects) {
        if (element.name == "sound") ok = generateEffect(description, element, out) && ok;
        if (element.name == "music") ok = generateMusic(description, element, out) && ok;
    }
    return ok;
}

bool writeSoundAsWav(const std::string& in, const std::string& out) {
    std::ifstream file(in, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. A file that cannot be opened yields no bytes, which leaves the verdict to
    // decodeSound.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string problem;
    auto decoded = decodeSound(bytes, problem);
    if (!decoded) {
        fprintf(stderr, "%s: %s\n", in.c_str(), problem.c_str());
        return false;
    }
    Sound sound;
    sound.rate = decoded->sampleRate;
    sound.channels = decoded->channels;
    // Dividing by 32768 maps the 16-bit range into -1 up to just below 1: -32768 gives -1, 16384
    // gives 0.5 and 32767 about 0.99997.
    for (int16_t s : decoded->samples) sound.samples.push_back(s / 32768.0f);
    return writeBytes(out, encodeWav(sound));
}
