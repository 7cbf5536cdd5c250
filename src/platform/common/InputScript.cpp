/*
 * Turns script text into a list of events sorted by frame and hands them out one frame at a time.
 * load reads the whole file and passes it to parse, which skips blank and '#' lines and has
 * parseLine fill one ScriptEvent from each of the others. The first bad line ends the parse with
 * its source and line number in the error and no script returned, so a script is never half used.
 * Sorting happens once, after the last line, and the binary search in eventsOf depends on it.
 */
#include "platform/common/InputScript.h"

#include "platform/common/KeyNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

// The whole word must be a number: "1.5x" stops at the x and fails. strtof also accepts "nan" and
// "inf", and turns "1e99" into infinity, so the finite test refuses those.
bool toNumber(const std::string& text, float& value) {
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value);
}

// Positions are read as doubles: a recorded touch gives y from the top as
// the exact difference of two floats, which turns back into the very float
// the host had only when the subtraction is done in double.
bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && std::fabs(value) < 1e9;
}

// A number too large for long comes back from strtol as LONG_MAX, which the range test refuses as
// long as maximum is smaller; "-1" fails the lower bound.
bool toWhole(const std::string& text, long maximum, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= 0 && value <= maximum;
}

// Everything after the first `count` words of the line, trimmed: key names
// such as "Left Ctrl" hold spaces.
std::string restAfterWords(const std::string& line, int count) {
    // Each turn skips the blanks before a word and then the word itself. For "12 key down Left
    // Ctrl" and a count of 3, pos ends just after "down" and the result is "Left Ctrl". If the
    // line runs out, pos stays npos and the result is empty.
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
    }
    size_t start = line.find_first_not_of(" \t", pos);
    if (start == std::string::npos) return {};
    // The carriage return of a CRLF line is cut here, or it would become part of the key name;
    // words() already drops it as white space.
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(start, end - start + 1);
}

// Reads one line into `event`; returns the problem, or an empty string.
std::string parseLine(const std::string& line, ScriptEvent& event) {
    std::vector<std::string> w = words(line);
    long frame = 0;
    // w[0] needs a line with at least one word, which parse makes sure of by skipping blank lines.
    if (!toWhole(w[0], 100000000, frame)) return "frame number expected, found '" + w[0] + "'";
    event.frame = static_cast<int>(frame);
    if (w.size() < 2) return "event expected after the frame number";
    const std::string& kind = w[1];
    if (kind == "back" || kind == "pause" || kind == "resume") {
        if (w.size() != 2) return "'" + kind + "' takes nothing after it";
        event.type = kind == "back"    ? ScriptEvent::Type::Back
                     : kind == "pause" ? ScriptEvent::Type::Pause
                                       : ScriptEvent::Type::Resume;
        return {};
    }
    if (kind == "touch") {
        if (w.size() != 6) return "touch takes: down|move|up|cancel FINGER X Y";
        event.type = ScriptEvent::Type::Touch;
        if (w[2] == "down")
            event.phase = TouchPhase::Began;
        else if (w[2] == "move")
            event.phase = TouchPhase::Moved;
        else if (w[2] == "up")
            event.phase = TouchPhase::Ended;
        else if (w[2] == "cancel")
            event.phase = TouchPhase::Cancelled;
        else
            return "touch phase must be down, move, up or cancel, found '" + w[2] + "'";
        long finger = 0;
        if (!toWhole(w[3], 1000000, finger)) return "finger must be a whole number, found '" + w[3] + "'";
        event.finger = finger;
        // The event's fields choose the overload: x and y are doubles and are held below 1e9 in
        // size, while the tilt angles are floats.
        if (!toNumber(w[4], event.x) || !toNumber(w[5], event.y)) return "touch position must be two numbers";
        return {};
    }
    if (kind == "key") {
        // Only a minimum is checked, since a name with a space in it makes more than four words.
        if (w.size() < 4 || (w[2] != "down" && w[2] != "up")) return "key takes: down|up NAME";
        event.type = ScriptEvent::Type::Key;
        event.key.down = w[2] == "down";
        // The desktop's key names, in any case; the game sees them as the desktop spells them.
        const std::string name = restAfterWords(line, 3);
        const std::optional<std::string> key = desktopKeyName(name);
        if (!key) return "unknown key name '" + name + "'";
        event.key.name = *key;
        return {};
    }
    if (kind == "tilt") {
        if (w.size() != 4 || !toNumber(w[2], event.angle1) || !toNumber(w[3], event.angle2))
            return "tilt takes two angles in radians";
        event.type = ScriptEvent::Type::Tilt;
        return {};
    }
    if (kind == "text") {
        event.type = ScriptEvent::Type::Text;
        // The word count tells a command from typed text: "5 text done" has three words and
        // finishes the entry, while "5 text type done" has four and types "done".
        if (w.size() == 3 && (w[2] == "erase" || w[2] == "done")) {
            event.edit.kind = w[2] == "erase" ? TextEdit::Kind::Erase : TextEdit::Kind::Finish;
            return {};
        }
        if (w.size() != 4 || w[2] != "type") return "text takes: type WORD | erase | done";
        event.edit.kind = TextEdit::Kind::Type;
        if (!unescapeText(w[3], event.edit.text)) return "'%' in typed text must be followed by two hex digits";
        return {};
    }
    return "unknown event '" + kind + "'";
}

}  // namespace

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& source, std::string& error) {
    InputScript script;
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::vector<std::string> w = words(line);
        if (w.empty() || w[0][0] == '#') continue;
        ScriptEvent event;
        std::string problem = parseLine(line, event);
        if (!problem.empty()) {
            error = source + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        script.m_events.push_back(event);
    }
    // Lines may be written in any frame order. The sort must be stable, or a touch's down and up
    // in the same frame could change places.
    std::stable_sort(script.m_events.begin(), script.m_events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::error_code ignored;
    // A folder or a pipe is refused before the open, which could otherwise wait on a pipe or
    // succeed on a folder with nothing to read. A missing path goes on to the open and its own
    // message.
    if (std::filesystem::exists(path, ignored) && !std::filesystem::is_regular_file(path, ignored)) {
        error = path + ": not a file; the input script must be a file";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the input script";
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, error);
}

std::vector<ScriptEvent> InputScript::eventsOf(int frame) const {
    // Finds the first event at or after the frame; if that one belongs to a later frame, the loop
    // below adds nothing and the result is empty.
    auto first = std::lower_bound(m_events.begin(), m_events.end(), frame,
                                  [](const ScriptEvent& e, int f) { return e.frame < f; });
    std::vector<ScriptEvent> result;
    for (auto it = first; it != m_events.end() && it->frame == frame; ++it) result.push_back(*it);
    return result;
}

}  // namespace platform
