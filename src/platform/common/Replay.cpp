/*
 * Writes a run's settings and per-frame input as text lines, and turns such text back into a
 * Replay that can be run again. ReplayWriter puts the header out in open() and then appends event
 * lines, writing frame time and sensor only when they differ from the last ones written.
 * Replay::parse reads the header, picks out the time, sensor and end lines itself, and hands the
 * remaining lines to InputScript. The two sides share one format, so a change to a line written
 * here needs the matching change in parse().
 */
#include "platform/common/Replay.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr const char* MAGIC = "skyfray-replay 1";

// The shortest text that reads back to the same float.
std::string exact(float value) {
    // to_chars writes no closing NUL, so the string is built from the start and result.ptr. The
    // shortest form of a float, such as -1.17549435e-38, fits well within 32 characters.
    char buffer[32];
    auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

// Needed beside the float version because a touch's distance from the top is worked out in double;
// narrowing it to float first could round it.
std::string exact(double value) {
    char buffer[40];
    auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, result.ptr);
}

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "down";
        case TouchPhase::Ended:
            return "up";
        case TouchPhase::Cancelled:
            return "cancel";
        default:
            return "move";
    }
}

std::string sensorText(const std::optional<Acceleration>& sensor) {
    if (!sensor) return "none";
    return exact(sensor->x) + " " + exact(sensor->y) + " " + exact(sensor->z) +
           (sensor->fromControls ? " controls" : "");
}

// Three numbers, then "controls" for a reading made from keys or a stick; or "none".
bool readSensor(const std::vector<std::string>& w, std::optional<Acceleration>& sensor);

// Two missing readings count as the same. The origin counts too, so equal numbers that change from
// sensor to controls still give a new line.
bool sameSensor(const std::optional<Acceleration>& a, const std::optional<Acceleration>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->z == b->z && a->fromControls == b->fromControls);
}

// Splits at any run of white space, so tabs and repeated spaces are lost. Text that must keep them
// has to be taken from the line itself, as parse() does for preferences.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The whole text must be the number: "12x" returns false, although value has become 12 by then, so
// callers must not use it after a failure. Leading spaces, a plus sign and values out of range for
// T are refused as well.
template <typename T>
bool number(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// from_chars also accepts "inf" and "nan", so a float that number() has read still needs this
// check.
bool finite(float value) { return std::isfinite(value); }

// The words are those of the full event line: w[0] is the frame, w[1] the kind, and the reading
// starts at w[2]. The sensor argument is changed only when the line reads.
bool readSensor(const std::vector<std::string>& w, std::optional<Acceleration>& sensor) {
    if (w.size() == 3 && w[2] == "none") {
        sensor = std::nullopt;
        return true;
    }
    Acceleration a;
    // Worked out before the length check, which relies on it: five words pass, six pass only when
    // the last is "controls".
    a.fromControls = w.size() == 6 && w[5] == "controls";
    if ((w.size() != 5 && !a.fromControls) || !number(w[2], a.x) || !number(w[3], a.y) || !number(w[4], a.z))
        return false;
    if (!finite(a.x) || !finite(a.y) || !finite(a.z)) return false;
    sensor = a;
    return true;
}

}  // namespace

// Closing here writes no end line, so a recording dropped this way reads back without a frame
// count and framesToRun() has to estimate one.
ReplayWriter::~ReplayWriter() { close(); }

// Can be called repeatedly. The null pointer is what turns the later writing calls into no-ops.
void ReplayWriter::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

bool ReplayWriter::open(const std::string& path, const ReplaySettings& s, std::string& error) {
    close();
    // Binary mode keeps line ends as a bare line feed on Windows too.
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        error = path + ": cannot write the recording: " + std::strerror(errno);
        return false;
    }
    std::string header = std::string(MAGIC) + "\n";
    header += "seed " + std::to_string(s.seed) + "\n";
    header += "screen " + std::to_string(s.width) + " " + std::to_string(s.height) + "\n";
    header += "dpi " + exact(s.dotsPerInch) + "\n";
    header += "safe-area " + exact(s.safeArea.x) + " " + exact(s.safeArea.y) + " " + exact(s.safeArea.width) + " " +
              exact(s.safeArea.height) + "\n";
    // An empty mission must leave the line out, since parse() accepts "mission" only with one word
    // after it.
    if (!s.mission.empty()) header += "mission " + s.mission + "\n";
    if (s.testMode) header += "test-mode\n";
    std::istringstream preferences(s.preferences);
    // The prefix keeps preference text apart from the header's own lines: the store's closing
    // "end" becomes "pref end", and a line reading "events" could not end the header early.
    for (std::string line; std::getline(preferences, line);) header += "pref " + line + "\n";
    header += "events\n";
    std::fputs(header.c_str(), m_file);
    // Flushed here and after each later write, so the lines so far have left the process's buffer
    // if it dies.
    std::fflush(m_file);
    return true;
}

void ReplayWriter::frame(int frame, float frameTime, const std::optional<Acceleration>& sensor,
                         const std::vector<TouchEvent>& touches, const std::vector<KeyEvent>& keys, bool back,
                         int screenHeight, const std::vector<TextEdit>& edits) {
    if (!m_file) return;
    const std::string at = std::to_string(frame) + " ";
    std::string lines;
    // m_frameTime starts empty and so differs from any number, which makes the first frame write
    // its time. After that a line stands until the next: times written at frames 0 and 5 mean
    // frames 1 to 4 use the first.
    if (m_frameTime != frameTime) {
        lines += at + "time " + exact(frameTime) + "\n";
        m_frameTime = frameTime;
    }
    // The flag is needed because m_sensor starts empty, which equals a missing reading; without it
    // a first "none" would go unwritten.
    if (!m_sensorWritten || !sameSensor(m_sensor, sensor)) {
        lines += at + "sensor " + sensorText(sensor) + "\n";
        m_sensor = sensor;
        m_sensorWritten = true;
    }
    for (const TouchEvent& touch : touches) {
        // The difference of two floats is exact in double, and the replay
        // subtracts it from the height in double again.
        const double fromTop = static_cast<double>(screenHeight) - static_cast<double>(touch.y);
        // With a height of 720, a touch at y 359.5 from the bottom is written as 360.5 from the
        // top.
        lines += at + "touch " + phaseName(touch.phase) + " " + std::to_string(touch.fingerId) + " " + exact(touch.x) +
                 " " + exact(fromTop) + "\n";
    }
    bool backFromKey = false;
    for (const KeyEvent& key : keys) {
        lines += at + "key " + (key.down ? "down " : "up ") + key.name + "\n";
        if (key.down && (key.name == "Escape" || key.name == "AC Back")) backFromKey = true;
    }
    // A back key already gives the back press when its key line is replayed.
    if (back && !backFromKey) lines += at + "back\n";
    // Typing changes only the open field, whatever else the frame holds.
    for (const TextEdit& edit : edits) {
        switch (edit.kind) {
            case TextEdit::Kind::Type:
                // The text is escaped to stay one word, since event lines are split at spaces.
                lines += at + "text type " + escapedText(edit.text) + "\n";
                break;
            case TextEdit::Kind::Erase:
                lines += at + "text erase\n";
                break;
            case TextEdit::Kind::Finish:
                lines += at + "text done\n";
                break;
        }
    }
    // A frame with no input and no change leaves no trace in the file; its number is simply
    // skipped.
    if (lines.empty()) return;
    std::fputs(lines.c_str(), m_file);
    std::fflush(m_file);
}

// Leaves m_sensor alone, so the first frame still writes its own sensor line even when the reading
// is the same.
void ReplayWriter::startSensor(const std::optional<Acceleration>& sensor) {
    if (!m_file) return;
    std::fputs(("0 start-sensor " + sensorText(sensor) + "\n").c_str(), m_file);
    std::fflush(m_file);
}

void ReplayWriter::paused(int frame, bool paused) {
    if (!m_file) return;
    std::fprintf(m_file, "%d %s\n", frame, paused ? "pause" : "resume");
    std::fflush(m_file);
}

// The count becomes Replay::frames when read back. Closing afterwards means later calls add
// nothing behind the end line.
void ReplayWriter::end(int framesRun) {
    if (!m_file) return;
    std::fprintf(m_file, "%d end\n", framesRun);
    close();
}

// Without a recorded count, the latest frame among input events, time changes and sensor changes
// decides. If that is frame 100, the result is 100 + 1 + 60 = 161 frames, numbered 0 to 160.
int Replay::framesToRun() const {
    if (frames) return *frames;
    int last = 0;
    if (!input.events().empty()) last = input.events().back().frame;
    if (!frameTimes.empty()) last = std::max(last, frameTimes.rbegin()->first);
    if (!sensors.empty()) last = std::max(last, sensors.rbegin()->first);
    // The event's own frame runs too.
    return last >= INT32_MAX - FRAMES_AFTER_LAST_EVENT ? INT32_MAX : last + 1 + FRAMES_AFTER_LAST_EVENT;
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the recording";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

// Reads in two passes over one stream: header lines up to "events", then event lines. The first
// problem ends the reading, and nothing of the partly filled Replay is returned.
std::optional<Replay> Replay::parse(const std::string& text, const std::string& source, std::string& error) {
    Replay replay;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so a message names the line being read at the time of the
    // call.
    auto fail = [&](const std::string& problem) {
        error = source + ":" + std::to_string(lineNumber) + ": " + problem;
        return std::nullopt;
    };
    if (!std::getline(in, line) || (++lineNumber, line != MAGIC))
        return fail("not a recording (no 'skyfray-replay 1')");
    ReplaySettings& s = replay.settings;
    bool sawScreen = false, sawSeed = false;
    // The header, up to "events".
    for (;;) {
        if (!std::getline(in, line)) return fail("the recording ends before its events");
        ++lineNumber;
        if (line == "events") break;
        // Tested before the line is split, because splitting would lose the tabs between a
        // preference's fields.
        if (line.rfind("pref ", 0) == 0) {
            s.preferences += line.substr(5) + "\n";
            continue;
        }
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        // Each condition also stores the numbers it reads, which is why some branches have empty
        // bodies. A known word with a bad value matches no branch and ends as an unknown header
        // line, as "screen 8 720" does because 8 is below 16.
        if (w[0] == "seed" && w.size() == 2 && number(w[1], s.seed)) {
            sawSeed = true;
        } else if (w[0] == "screen" && w.size() == 3 && number(w[1], s.width) && number(w[2], s.height) &&
                   s.width >= 16 && s.height >= 16 && s.width <= 16384 && s.height <= 16384) {
            sawScreen = true;
        } else if (w[0] == "dpi" && w.size() == 2 && number(w[1], s.dotsPerInch) && finite(s.dotsPerInch) &&
                   s.dotsPerInch > 0) {
        } else if (w[0] == "safe-area" && w.size() == 5 && number(w[1], s.safeArea.x) && number(w[2], s.safeArea.y) &&
                   number(w[3], s.safeArea.width) && number(w[4], s.safeArea.height)) {
        } else if (w[0] == "mission" && w.size() == 2) {
            s.mission = w[1];
        } else if (w[0] == "test-mode" && w.size() == 1) {
            s.testMode = true;
        } else {
            return fail("unknown header line '" + line + "'");
        }
    }
    if (!sawSeed || !sawScreen) return fail("the header lacks its seed or screen");
    // The events: the recorder's own kinds here, the rest as an input script
    // whose line numbers stay those of the file.
    std::string script(static_cast<size_t>(lineNumber), '\n');
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        int frame = 0;
        // A line that does not start with a frame number falls through unchanged, leaving it to
        // InputScript to accept or refuse.
        if (w.size() >= 2 && number(w[0], frame) && frame >= 0) {
            if (w[1] == "time") {
                float seconds = 0;
                if (w.size() != 3 || !number(w[2], seconds) || !finite(seconds) || seconds <= 0 ||
                    seconds > LONGEST_FRAME_SECONDS)
                    return fail("time takes the frame's seconds, above 0 and at most 0.5");
                replay.frameTimes[frame] = seconds;
                // Every line handled here leaves an empty one in the script, or the line numbers
                // in InputScript's messages would slip.
                script += '\n';
                continue;
            }
            if (w[1] == "sensor" || w[1] == "start-sensor") {
                std::optional<Acceleration> reading;
                if (!readSensor(w, reading)) return fail(w[1] + " takes three numbers or 'none'");
                if (w[1] == "sensor")
                    replay.sensors[frame] = reading;
                else
                    replay.startSensor = reading;
                script += '\n';
                continue;
            }
            if (w[1] == "end" && w.size() == 2) {
                // Reading goes on after the end line; it only sets the count.
                replay.frames = frame;
                script += '\n';
                continue;
            }
        }
        script += line + "\n";
    }
    auto input = InputScript::parse(script, source, error);
    if (!input) return std::nullopt;
    replay.input = std::move(*input);
    return replay;
}

}  // namespace platform
