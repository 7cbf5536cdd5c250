/*
 * Turns a score written as text into a looping stereo sound. parseScore collects the pattern lines
 * and then walks the song line, handing each pattern line to readLine, which appends notes and
 * drum hits to its track at absolute steps. renderScore converts steps to seconds and mixes the
 * events into float buffers: keyed notes through additive, hits through drum, with the lead in a
 * buffer of its own to feed the echo. Finally the ring-out past the end is folded onto the
 * beginning and the result is scaled to the score's peak.
 */
#include "MusicScore.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Dsp.h"

using dsp::Biquad;
using dsp::Noise;
using dsp::TAU;

namespace {

constexpr int BAR_STEPS = 16;
constexpr double TAIL_SECONDS = 2.5;

// "C5" = 72, "A4" = 69, "F#3", "Bb2"; -1 when it is not a note.
int parseKey(const std::string& name) {
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int key = semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++key, ++at;
    else if (name[at] == 'b')
        --key, ++at;
    if (at >= name.size()) return -1;
    int octave = 0;
    for (; at < name.size(); ++at) {
        if (name[at] < '0' || name[at] > '9') return -1;
        octave = octave * 10 + (name[at] - '0');
    }
    // Octave -1 begins at key 0, hence the plus one: "Bb2" is 10 + 12 * 3 = 46. A flat C falls
    // below its octave, so "Cb4" is 59.
    return 12 * (octave + 1) + key;
}

// A chord symbol ("C", "Am", "F#", "Bb", "G7", "Dm7") as a close voicing
// between G3 and F#4, the range where off-beat stabs sit under the tune.
std::vector<int> parseChord(const std::string& symbol) {
    if (symbol.empty()) return {};
    int root = parseKey(symbol.substr(0, symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1) + "4");
    if (root < 0) return {};
    std::string quality = symbol.substr(symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1);
    const bool minor = !quality.empty() && quality[0] == 'm';
    if (minor) quality.erase(0, 1);
    const bool seventh = quality == "7";
    // Plain, m, 7 and m7 are the known qualities. "Cmaj" loses its m, leaves "aj" and is refused
    // with an empty result.
    if (!quality.empty() && !seventh) return {};
    std::vector<int> keys = {root, root + (minor ? 3 : 4), root + 7};
    if (seventh) keys.push_back(root + 10);
    // The range 55 to 66 holds 12 keys, so each chord tone has exactly one place in it. Dm7 starts
    // as 62, 65, 69, 72 and ends, sorted, as 57, 60, 62, 65.
    for (int& k : keys) {
        while (k >= 67) k -= 12;
        while (k < 55) k += 12;
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

enum class Kind { Melodic, Comp, Drums };

Kind kindOf(const std::string& track) {
    if (track == "comp") return Kind::Comp;
    if (track == "drums") return Kind::Drums;
    return Kind::Melodic;
}

struct PatternLine {
    int line;
    std::string track;
    std::vector<std::string> tokens;
};

// Appends one line's events to `track` from `step` on; returns the steps it spans.
int readLine(const PatternLine& line, int step, Score::Track& track, std::vector<std::string>& problems) {
    const int start = step;
    auto problem = [&](const std::string& text) {
        problems.push_back("line " + std::to_string(line.line) + ": " + text);
    };
    for (const std::string& token : line.tokens) {
        if (token == "|") continue;
        switch (kindOf(line.track)) {
            case Kind::Drums:
                // One character is one step. An unknown drum is reported but still takes its step,
                // which keeps the rest of the line in time; drum() plays nothing for it.
                for (char c : token) {
                    if (c != '.') {
                        if (std::string("ksxho").find(c) == std::string::npos)
                            problem(std::string("no drum '") + c + "'");
                        track.hits.push_back({step, c});
                    }
                    ++step;
                }
                break;
            case Kind::Comp: {
                std::vector<int> keys = parseChord(token);
                if (keys.empty()) problem("not a chord: " + token);
                // A chord fills a bar with four stabs of 2 steps at offsets 2, 6, 10 and 14,
                // between the beats. One that cannot be read still takes its bar, with no keys to
                // play.
                for (int beat = 0; beat < 4; ++beat) track.notes.push_back({step + beat * 4 + 2, 2, keys});
                step += BAR_STEPS;
                break;
            }
            case Kind::Melodic: {
                const size_t colon = token.find(':');
                // "C5+E5:4" is two keys held for 4 steps, and "r:4" is a rest. Without a positive
                // length the token is reported and takes no time.
                const int length = colon == std::string::npos ? 0 : std::atoi(token.c_str() + colon + 1);
                if (length <= 0) {
                    problem("a note needs its length in steps: " + token);
                    break;
                }
                const std::string name = token.substr(0, colon);
                if (name != "r") {
                    Score::Note note{step, length, {}};
                    std::stringstream keys(name);
                    for (std::string key; std::getline(keys, key, '+');) {
                        const int k = parseKey(key);
                        if (k < 0)
                            problem("not a note: " + key);
                        else
                            note.keys.push_back(k);
                    }
                    track.notes.push_back(note);
                }
                step += length;
            }
        }
    }
    return step - start;
}

// Gives the fallback when the word sets another attribute, so the caller can try each name on each
// word and keep what it has. A bad number makes stof throw, which parseScore catches.
float attribute(const std::string& word, const std::string& name, float fallback) {
    if (word.rfind(name + "=", 0) != 0) return fallback;
    return std::stof(word.substr(name.size() + 1));
}

}  // namespace

// Reads all lines before unrolling the song, so patterns may follow the song line. Problems do not
// stop the reading: the score comes back as far as it was understood, and the caller has to look
// at the problems to know whether it is complete.
Score parseScore(const std::string& text, std::vector<std::string>& problems) {
    Score score;
    std::map<std::string, std::vector<PatternLine>> patterns;
    std::vector<std::string> song;
    std::string pattern;
    std::stringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::stringstream words(line);
        std::string head;
        if (!(words >> head)) continue;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        auto problem = [&](const std::string& what) {
            problems.push_back("line " + std::to_string(number) + ": " + what);
        };
        try {
            if (head == "tempo" && rest.size() == 1) {
                score.tempo = std::stof(rest[0]);
            } else if (head == "rate" && rest.size() == 1) {
                score.rate = std::stoi(rest[0]);
            } else if (head == "peak" && rest.size() == 1) {
                score.peak = std::stof(rest[0]);
            } else if (head == "track" && !rest.empty()) {
                // Declaring a track is what allows later lines to begin with its name, so this has
                // to come before the patterns that use it.
                Score::Track& track = score.tracks[rest[0]];
                for (size_t i = 1; i < rest.size(); ++i) {
                    track.volume = attribute(rest[i], "volume", track.volume);
                    track.pan = attribute(rest[i], "pan", track.pan);
                }
            } else if (head == "pattern" && rest.size() == 1) {
                pattern = rest[0];
                patterns[pattern];
            } else if (head == "song") {
                song = rest;
            } else if (score.tracks.count(head) && !pattern.empty()) {
                patterns[pattern].push_back({number, head, rest});
            } else {
                problem("not understood: " + head);
            }
        } catch (const std::exception&) {
            problem("not a number after " + head);
        }
    }
    if (song.empty()) problems.push_back("no song line");
    // The negated test also catches a tempo of NaN, which stof accepts and which is neither above
    // nor below 0.
    if (!(score.tempo > 0) || score.rate < 8000) problems.push_back("tempo and rate must be positive");
    for (const std::string& name : song) {
        auto found = patterns.find(name);
        if (found == patterns.end()) {
            problems.push_back("song: no pattern " + name);
            continue;
        }
        // Lines of the same track within a pattern run on one after another, and the longest track
        // sets the pattern's length: with 32 steps of lead and 16 of bass, the song moves on by 32
        // and the bass is reported. A pattern named twice adds its events again at the later step.
        std::map<std::string, int> lengths;
        for (const PatternLine& line : found->second)
            lengths[line.track] +=
                readLine(line, score.steps + lengths[line.track], score.tracks[line.track], problems);
        int length = 0;
        for (const auto& [track, steps] : lengths) length = std::max(length, steps);
        for (const auto& [track, steps] : lengths)
            if (steps != length)
                problems.push_back("pattern " + name + ": " + track + " is " + std::to_string(steps) + " steps, not " +
                                   std::to_string(length));
        score.steps += length;
    }
    return score;
}

namespace {

struct Stereo {
    std::vector<float> left, right;

    explicit Stereo(size_t frames) : left(frames), right(frames) {}
    // Panning only turns down the far side: pan 0.5 gives left 0.5 and right 1. Frames beyond the
    // buffer are dropped, so callers need not trim ringing notes.
    void add(size_t i, float v, float pan) {
        if (i >= left.size()) return;
        left[i] += v * std::min(1.0f, 1 - pan);
        right[i] += v * std::min(1.0f, 1 + pan);
    }
};

// Band-limited additive voice: harmonic n at amplitude shape(n), none above
// the Nyquist limit (no aliasing), with an optional delayed vibrato.
void additive(Stereo& out, const Score& score, const Score::Track& track, double frequency, double start, double length,
              double attack, double decayTau, double sustain, double release, const std::vector<double>& harmonics,
              double vibrato) {
    const int rate = score.rate;
    const size_t first = static_cast<size_t>(start * rate);
    const size_t frames = static_cast<size_t>((length + release) * rate);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        // Rises to 1 over the attack, then falls towards sustain; past length, a straight fade
        // brings it to 0 over release.
        double env = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decayTau);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
        const double wobble = vibrato > 0 && t > 0.15
                                  ? 1 + vibrato * std::sin(TAU * 5.5 * (t - 0.15)) * std::min((t - 0.15) / 0.2, 1.0)
                                  : 1;
        // The phase is summed sample by sample because the vibrato changes the frequency.
        // Multiplying the current frequency by t would make the phase jump.
        phase += TAU * frequency * wobble / rate;
        double v = 0;
        // Stopping at 0.45 of the rate, not 0.5, leaves room for the vibrato, which the test
        // ignores. At 44100 Hz the limit is 19845, so a 2000 Hz note can have 9 harmonics.
        for (size_t n = 1; n <= harmonics.size() && n * frequency < rate * 0.45; ++n)
            v += harmonics[n - 1] * std::sin(n * phase);
        out.add(first + i, static_cast<float>(v * env * track.volume), track.pan);
    }
}

// With brightness 0.8 and evenLevel 0.35, the second harmonic gets 0.35 / 2 * 0.8 = 0.14 and the
// third 0.64 / 3, about 0.21.
std::vector<double> harmonicsOf(double brightness, double evenLevel, int count) {
    std::vector<double> h(count);
    for (int n = 1; n <= count; ++n) h[n - 1] = (n % 2 ? 1.0 : evenLevel) / n * std::pow(brightness, n - 1);
    return h;
}

void drum(Stereo& out, const Score& score, const Score::Track& track, char kind, double start, Noise& noise) {
    const int rate = score.rate;
    const size_t first = static_cast<size_t>(start * rate);
    // sample is called once per frame in time order, which the running phase of the kick and the
    // state of the filters depend on.
    auto hit = [&](double seconds, auto&& sample) {
        const size_t frames = static_cast<size_t>(seconds * rate);
        for (size_t i = 0; i < frames; ++i)
            out.add(first + i, static_cast<float>(sample(static_cast<double>(i) / rate)) * track.volume, track.pan);
    };
    // An x is a kick with a noise wash added further down. The kick's pitch drops from 120 Hz
    // towards 45 Hz, so its phase has to be summed too.
    if (kind == 'k' || kind == 'x') {
        double phase = 0;
        hit(0.35, [&](double t) {
            phase += TAU * (45 + 75 * std::exp(-t / 0.03)) / rate;
            return std::sin(phase) * dsp::decay(t, 0.12, 0.001);
        });
    }
    if (kind == 's') {
        Biquad snap = Biquad::highPass(1500, 0.7, rate);
        hit(0.25, [&](double t) {
            return 0.5 * snap.process(noise.next()) * dsp::decay(t, 0.07, 0.0008) +
                   0.35 * std::sin(TAU * 185 * t) * dsp::decay(t, 0.05, 0.001);
        });
    }
    if (kind == 'h' || kind == 'o') {
        Biquad tick = Biquad::highPass(7000, 0.7, rate);
        const double tau = kind == 'h' ? 0.022 : 0.12;
        hit(tau * 6, [&](double t) { return 0.32 * tick.process(noise.next()) * dsp::decay(t, tau, 0.0005); });
    }
    if (kind == 'x') {
        Biquad wash = Biquad::highPass(4500, 0.7, rate);
        hit(2.0, [&](double t) { return 0.2 * wash.process(noise.next()) * dsp::decay(t, 0.55, 0.001); });
    }
}

}  // namespace

Sound renderScore(const Score& score) {
    const double step = score.stepSeconds();
    const size_t loopFrames = static_cast<size_t>(std::lround(score.steps * step * score.rate));
    Stereo mix(loopFrames + static_cast<size_t>(TAIL_SECONDS * score.rate));
    // One generator serves all hits, so they differ from one another, while the fixed seed makes
    // each rendering of a score the same.
    Noise noise(20260101);
    // A dotted-eighth echo on the melody, thrown to the other side.
    Stereo lead(mix.left.size());
    for (const auto& [name, track] : score.tracks) {
        for (const Score::Note& note : track.notes) {
            const double start = note.step * step, length = note.length * step;
            for (int key : note.keys) {
                const double f = dsp::noteFrequency(key);
                if (name == "lead") {
                    additive(lead, score, track, f, start, length * 0.92, 0.012, 0.12, 0.72, 0.09,
                             harmonicsOf(0.8, 0.35, 16), 0.004);
                } else if (name == "bass") {
                    additive(mix, score, track, f, start, length * 0.9, 0.006, 0.35, 0.45, 0.06, {1, 0.45, 0.22, 0.08},
                             0);
                } else {
                    additive(mix, score, track, f, start, length * 0.8, 0.004, 0.09, 0.25, 0.07,
                             harmonicsOf(0.62, 0.8, 12), 0);
                }
            }
        }
        for (const Score::Hit& hit : track.hits) drum(mix, score, track, hit.drum, hit.step * step, noise);
    }
    // With a step of 0.125 s at 44100 Hz this is 16537 frames.
    const size_t echo = static_cast<size_t>(3 * step * score.rate);
    std::vector<float> echoLeft(mix.left.size()), echoRight(mix.left.size());
    for (size_t i = 0; i < mix.left.size(); ++i) {
        // Each side is fed from the other's past. A left lead sample of 1 stores 0.5, sounds on
        // the right at 0.225 after one delay and stores 0.175 there, which sounds on the left at
        // about 0.079 after two.
        const float fedLeft = i >= echo ? echoRight[i - echo] : 0, fedRight = i >= echo ? echoLeft[i - echo] : 0;
        echoLeft[i] = lead.left[i] * 0.5f + fedLeft * 0.35f;
        echoRight[i] = lead.right[i] * 0.5f + fedRight * 0.35f;
        mix.left[i] += lead.left[i] + 0.45f * fedLeft;
        mix.right[i] += lead.right[i] + 0.45f * fedRight;
    }
    // What rings past the last bar sounds over the first, as it would when
    // the track goes round again.
    for (size_t i = loopFrames; i < mix.left.size(); ++i) {
        mix.left[i - loopFrames] += mix.left[i];
        mix.right[i - loopFrames] += mix.right[i];
    }
    Sound sound;
    sound.rate = score.rate;
    sound.channels = 2;
    sound.samples.resize(loopFrames * 2);
    float loudest = 0;
    for (size_t i = 0; i < loopFrames; ++i) {
        sound.samples[2 * i] = mix.left[i];
        sound.samples[2 * i + 1] = mix.right[i];
        loudest = std::max({loudest, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    }
    // The peak is taken after the tail was folded in, since that can make the opening louder. A
    // silent score leaves 0 here and must skip the division.
    if (loudest > 0)
        for (float& s : sound.samples) s *= score.peak / loudest;
    return sound;
}
