/*
 * Turns command-line arguments into RunOptions by way of one table of flags. Each table entry
 * holds the option's name, the placeholder for its value, its help text and a function that checks
 * the value and stores it. parseRunOptions() looks each argument up there and stops at the first
 * one that is unknown or refused, while runOptionsUsage() prints the same table, so a new option
 * needs just one entry to be both read and listed. A repeated option replaces its earlier value,
 * except --screenshot, which adds to a list.
 */
#include "platform/common/RunOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace platform {

namespace {

// Bounds are inclusive, and value is set only on success. Working in long long leaves room for
// limits beyond int, such as the seed's 4294967295.
bool parseInt(const std::string& text, long long minimum, long long maximum, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    // The whole text: a NUL inside (a page address's %00) ends nothing.
    if (errno != 0 || end != text.c_str() + text.size() || parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

// The maximum is inclusive. Text that overflows gives infinity and is refused by isfinite, and
// "1/60" is refused because reading stops at the slash.
bool parsePositiveFloat(const std::string& text, float& value, float maximum = INFINITY) {
    if (text.empty()) return false;
    char* end = nullptr;
    float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(parsed) || parsed <= 0 || parsed > maximum) return false;
    value = parsed;
    return true;
}

bool parseSize(const std::string& text, RunOptions& options) {
    // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number. The options are touched only once both sides have been read.
    size_t cross = text.find('x');
    long long w = 0, h = 0;
    // Beyond 8192 a side the offscreen framebuffer and its read-back run out
    // of memory or past what the GL can make.
    if (cross == std::string::npos || !parseInt(text.substr(0, cross), 16, 8192, w) ||
        !parseInt(text.substr(cross + 1), 16, 8192, h))
        return false;
    options.width = static_cast<int>(w);
    options.height = static_cast<int>(h);
    return true;
}

bool parseSafeArea(const std::string& text, RunOptions& options) {
    float parts[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        // Searching from start finds the comma that ends this part; none is found for the last
        // one.
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        parts[i] = std::strtof(part.c_str(), &end);
        // The empty check is needed because strtof reads nothing from an empty part and leaves end
        // at its closing NUL, which would look like a complete number.
        if (part.empty() || *end != '\0' || !std::isfinite(parts[i])) return false;
        // A comma must follow the first three parts and not the fourth: "1,2,3" fails at the third
        // part, "1,2,3,4,5" at the fourth.
        if ((comma == std::string::npos) != (i == 3)) return false;
        start = comma + 1;
    }
    options.safeArea = SafeArea{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// FRAME:PATH; the path may hold colons of its own.
bool parseScreenshot(const std::string& text, RunOptions& options) {
    // Only the first colon splits, so "60:C:/shots/a.png" means frame 60 and the path
    // "C:/shots/a.png". An empty path is refused.
    size_t colon = text.find(':');
    long long frame = 0;
    if (colon == std::string::npos || !parseInt(text.substr(0, colon), 0, 100000000, frame) || colon + 1 == text.size())
        return false;
    options.screenshots.push_back(ScreenshotRequest{static_cast<int>(frame), text.substr(colon + 1)});
    return true;
}

// "C-P-M": the campaign as its folder is numbered ("mission/0/"), then the
// page and the mission as the level label shows them, from 1: "0-1-1" is the
// first mission of the first campaign.
bool parseMission(const std::string& text, RunOptions& options) {
    // The numbers are read only to check them; what is stored is the text as given.
    long long numbers[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last number runs to the end of the text, so a fourth part is refused: "0-1-1-2"
        // leaves "1-2", which is not a number.
        const size_t dash = i < 2 ? text.find('-', start) : text.size();
        // The campaign may be 0 to 999, the page and the mission 1 to 100.
        if (dash == std::string::npos ||
            !parseInt(text.substr(start, dash - start), i == 0 ? 0 : 1, i == 0 ? 999 : 100, numbers[i]))
            return false;
        start = dash + 1;
    }
    options.mission = text;
    return true;
}

// One option of the command line. The apply function returns false to refuse a value, which
// parseRunOptions() turns into an error.
struct Flag {
    const char* name;
    // Doubles as the placeholder shown in the usage text and in error messages.
    const char* value;  // nullptr for a switch
    const char* help;
    std::function<bool(const std::string&, RunOptions&)> apply;
    // The value may be left out (the next argument is then another option).
    bool valueOptional = false;
};

// Built on the first call and kept for the whole run, so pointers to its entries stay valid.
// Switches return the true they have just assigned and so cannot fail. Options that take a file or
// folder store the text and return whether it is non-empty.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window (tests and tools)",
         [](const std::string&, RunOptions& o) { return o.headless = true; }},
        {"--fullscreen", nullptr, "open the window full screen",
         [](const std::string&, RunOptions& o) { return o.fullscreen = true; }},
        {"--test-mode", nullptr, "development build: status line and shortcuts",
         [](const std::string&, RunOptions& o) { return o.testMode = true; }},
        {"--overdraw", nullptr, "headless: count fragments per pixel (state line, heat-map screenshots)",
         [](const std::string&, RunOptions& o) { return o.overdraw = true; }},
        {"--real-time", nullptr, "headless: frames keep the clock's pace, so a sound recording keeps the game's timing",
         [](const std::string&, RunOptions& o) { return o.realTime = true; }},
        {"--help", nullptr, "print this text", [](const std::string&, RunOptions& o) { return o.showHelp = true; }},
        {"--frames", "N", "stop after N frames",
         [](const std::string& v, RunOptions& o) {
             long long n = 0;
             // The upper limit also keeps the number within int for the cast that follows.
             if (!parseInt(v, 0, 100000000, n)) return false;
             o.frames = static_cast<int>(n);
             return true;
         }},
        {"--frame-time", "S", "seconds per headless frame, at most 0.5 (default 1/60)",
         [](const std::string& v, RunOptions& o) { return parsePositiveFloat(v, o.frameTime, LONGEST_FRAME_SECONDS); }},
        {"--size", "WxH", "screen size in pixels (headless default 1280x720)", parseSize},
        {"--dpi", "N", "dots per inch the game is told",
         [](const std::string& v, RunOptions& o) {
             float dpi = 0;
             if (!parsePositiveFloat(v, dpi)) return false;
             o.dotsPerInch = dpi;
             return true;
         }},
        {"--safe-area", "X,Y,W,H", "part of the screen free of corners and cut-outs", parseSafeArea},
        {"--seed", "N", "seed of the random generator, to repeat a run exactly",
         [](const std::string& v, RunOptions& o) {
             long long n = 0;
             // The limit is the largest 32-bit unsigned value, so the cast to uint32_t loses
             // nothing.
             if (!parseInt(v, 0, 4294967295LL, n)) return false;
             o.seed = static_cast<uint32_t>(n);
             return true;
         }},
        {"--input", "FILE", "scripted input for a headless run",
         [](const std::string& v, RunOptions& o) { return !(o.inputFile = v).empty(); }},
        {"--trace", "FILE", "write the shell's calls into the game, one a line",
         [](const std::string& v, RunOptions& o) { return !(o.traceFile = v).empty(); }},
        {"--data-dir", "DIR", "folder for preferences (default ~/.local/share/skyfray)",
         [](const std::string& v, RunOptions& o) { return !(o.dataDir = v).empty(); }},
        {"--content", "DIR", "packaged content folder (default: beside the program)",
         [](const std::string& v, RunOptions& o) { return !(o.contentDir = v).empty(); }},
        {"--mission", "C-P-M",
         "fly that mission at once (campaign from 0, page and mission from 1), skipping the menus", parseMission},
        {"--record", "FILE", "record the run (seed, screen, frame times, every input event) to replay it",
         [](const std::string& v, RunOptions& o) { return !(o.recordFile = v).empty(); }},
        {"--replay", "FILE", "play a recording back headless, frame for frame (implies --headless)",
         [](const std::string& v, RunOptions& o) { return !(o.replayFile = v).empty(); }},
        {"--state", "FILE", "write the game's state as JSON lines every 60 frames and at exit",
         [](const std::string& v, RunOptions& o) { return !(o.stateFile = v).empty(); }},
        {"--state-every", "N", "write the state every N frames (default 60; 1 for every frame)",
         [](const std::string& v, RunOptions& o) {
             long long n = 0;
             // Starts at 1, unlike --frames, since an interval of 0 frames has no meaning.
             if (!parseInt(v, 1, 100000000, n)) return false;
             o.stateEvery = static_cast<int>(n);
             return true;
         }},
        {"--screenshot", "FRAME:PATH", "headless: write frame FRAME as a PNG file (repeatable)", parseScreenshot},
        {"--check-content", "[DIR]", "load all content (default: the content in use) and report its problems",
         [](const std::string& v, RunOptions& o) {
             // Empty when no folder was named; checkContent, set next, is what records that the
             // check was asked for. Its assigned true also makes the function accept the empty
             // value.
             o.checkContentDir = v;
             return o.checkContent = true;
         },
         true},
        {"--gallery", "OUT.png", "headless: draw every model, tile and sky on contact sheets and exit",
         [](const std::string& v, RunOptions& o) { return !(o.galleryFile = v).empty(); }},
    };
    return table;
}

}  // namespace

// On failure the options read so far are dropped and error tells why. An empty argument list
// succeeds with the defaults.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& arguments, std::string& error) {
    RunOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const Flag* flag = nullptr;
        for (const Flag& candidate : flags())
            if (argument == candidate.name) flag = &candidate;
        if (!flag) {
            error = "unknown option '" + argument + "' (see --help)";
            return std::nullopt;
        }
        // Stays empty for a switch, whose function ignores it.
        std::string value;
        // Matters only for an optional value: in "--check-content --headless" the second word is
        // left to be read as an option of its own. A required value is taken whatever it starts
        // with.
        const bool nextIsOption = i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0;
        if (flag->value && flag->valueOptional) {
            // Advancing i here, as for a required value below, keeps the loop from reading the
            // value as an option.
            if (!nextIsOption) value = arguments[++i];
        } else if (flag->value) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value: " + flag->value;
                return std::nullopt;
            }
            value = arguments[++i];
        }
        if (!flag->apply(value, options)) {
            // flag->value is not null here, because only options that take a value can be refused.
            error = "bad value for " + argument + ": '" + value + "' (expected " + flag->value + ")";
            return std::nullopt;
        }
    }
    return options;
}

std::string runOptionsUsage() {
    std::string text = "usage: skyfray [options]\n";
    for (const Flag& flag : flags()) {
        std::string left = std::string("  ") + flag.name + (flag.value ? std::string(" ") + flag.value : "");
        // Pads the left column to 27 characters, with at least two spaces before the help text.
        // The widest entry, "  --screenshot FRAME:PATH", has 25 and so just fits; a longer one
        // would push its own help to the right.
        left.resize(std::max<size_t>(left.size() + 2, 27), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

}  // namespace platform
