#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

// A picture of the screen to keep: after frame `frame` (counted from 0) is
// drawn, it is written to `path` as PNG.
struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

// What the command line asks of a run, windowed or headless.
struct RunOptions {
    bool headless = false;
    bool fullscreen = false;
    bool testMode = false;
    bool overdraw = false;  // headless: count fragments instead of drawing
    bool realTime = false;  // headless: each frame waits for its time on the clock
    bool showHelp = false;
    std::optional<int> frames;         // stop after this many frames
    float frameTime = 1.0f / 60;       // headless: seconds per frame
    std::optional<int> width, height;  // window or offscreen size
    std::optional<float> dotsPerInch;
    std::optional<SafeArea> safeArea;
    std::optional<uint32_t> seed;
    std::string inputFile;   // headless: scripted input
    std::string traceFile;   // headless: the shell's calls, one a line
    std::string mission;     // "C-P-M" to fly at once, numbers from 1
    std::string recordFile;  // the run's input, to replay it
    std::string replayFile;  // a recording to play back (headless)
    std::string stateFile;   // headless: JSON state lines
    int stateEvery = 60;     // frames between state lines
    std::string dataDir;
    std::string contentDir;
    std::vector<ScreenshotRequest> screenshots;  // headless; in the order given
    bool checkContent = false;                   // check the content and exit
    std::string checkContentDir;                 // the folder to check; empty: the content in use
    std::string galleryFile;                     // headless: draw the contact sheets and exit
};

// Parses argv; on a bad argument returns nothing and says why in `error`.
std::optional<RunOptions> parseRunOptions(const std::vector<std::string>& arguments, std::string& error);

// The usage text printed by --help.
std::string runOptionsUsage();

}  // namespace platform
