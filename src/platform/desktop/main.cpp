// The desktop program: the game in a window, or the headless runner that
// tests and tools drive (--headless).
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "game/app/SkyfrayMainScript.h"
#include "game/tools/ContentTools.h"
#include "platform/al/AlAudioDevice.h"
#include "platform/common/AnalyticsLog.h"
#include "platform/common/ContentFolder.h"
#include "platform/common/DataFolderLock.h"
#include "platform/common/PngWriter.h"
#include "platform/common/PreferenceFile.h"
#include "platform/common/Replay.h"
#include "platform/common/ReviewLog.h"
#include "platform/common/RunOptions.h"
#include "platform/desktop/WindowHost.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/TracingApp.h"
#include "platform/sdl/DesktopSensors.h"
#include "platform/sdl/GlWindow.h"

using namespace platform;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "skyfray: %s\n", message.c_str());
    return 2;
}

std::string executablePath() {
    char* base = SDL_GetBasePath();
    std::string path = base ? std::string(base) + "skyfray" : std::string("./skyfray");
    SDL_free(base);
    return path;
}

std::unique_ptr<BasicHost> createHost(const RunOptions& options, std::optional<Replay>& replay, GlWindow& window,
                                      GlDrawingLayer*& drawing, std::unique_ptr<GlDrawingLayer>& drawingOwner,
                                      std::string& error) {
    if (replay) {
        auto host = std::make_unique<HeadlessHost>(options, std::move(*replay));
        drawingOwner = std::make_unique<GlDrawingLayer>(host->screenWidth(), host->screenHeight());
        drawingOwner->setOverdrawCounting(options.overdraw);
        drawing = drawingOwner.get();
        return host;
    }
    if (options.headless) {
        InputScript script;
        if (!options.inputFile.empty()) {
            auto loaded = InputScript::load(options.inputFile, error);
            if (!loaded) return nullptr;
            script = std::move(*loaded);
        }
        auto host = std::make_unique<HeadlessHost>(options, std::move(script));
        drawingOwner = std::make_unique<GlDrawingLayer>(host->screenWidth(), host->screenHeight());
        drawingOwner->setOverdrawCounting(options.overdraw);
        drawing = drawingOwner.get();
        return host;
    }
    // The layout is fixed by the size the window opens at; later resizes
    // scale the picture instead.
    int width = 0, height = 0;
    window.framebufferSize(width, height);
    drawingOwner = std::make_unique<GlDrawingLayer>(width, height);
    drawing = drawingOwner.get();
    return std::make_unique<WindowHost>(options, window, *drawingOwner, width, height);
}

// The scene files of a content folder, as the game names them.
std::vector<std::string> sceneFiles(const std::string& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "scene", error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() == ".xml" && name != "grounds.xml")
            files.push_back("scene/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

int checkContent(const std::string& root) {
    const int problems =
        runContentCheck(sceneFiles(root), [](const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); });
    std::fprintf(stderr, "skyfray: %s: %d problem%s\n", root.c_str(), problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

// OUT.png, then OUT-2.png, OUT-3.png ... for the sheets after the first.
std::string sheetPath(const std::string& first, size_t index) {
    if (index == 0) return first;
    const size_t dot = first.rfind('.');
    const size_t slash = first.find_last_of('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? first.substr(0, dot) : first;
    return stem + "-" + std::to_string(index + 1) + (hasExtension ? first.substr(dot) : "");
}

int drawGallery(const std::string& out) {
    bool written = true;
    size_t index = 0;
    const int sheets = renderContentGallery([&](const GallerySheet& sheet) {
        std::string error;
        const std::string path = sheetPath(out, index++);
        if (!writePng(path, sheet.width, sheet.height, sheet.bottomUpPixels, error)) {
            std::fprintf(stderr, "skyfray: %s: %s\n", path.c_str(), error.c_str());
            written = false;
            return;
        }
        std::fprintf(stdout, "%s: %s\n", path.c_str(), sheet.title.c_str());
    });
    return written && sheets > 0 ? 0 : 1;
}

// A folder made for one run, removed with everything in it when the run ends.
struct RunFolder {
    std::string path;
    ~RunFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// A replay runs as its recording ran: its screen, seed, mission and mode,
// and its preferences, in a data folder of its own unless one is given
// (made in `ownFolder`), so that playing it back never touches the player's
// progress.
bool prepareReplay(RunOptions& options, const Replay& replay, RunFolder& ownFolder, std::string& error) {
    const ReplaySettings& s = replay.settings;
    options.headless = true;
    options.width = s.width;
    options.height = s.height;
    options.dotsPerInch = s.dotsPerInch;
    options.safeArea = s.safeArea;
    options.seed = s.seed;
    options.mission = s.mission;
    options.testMode = s.testMode;
    if (!options.frames) options.frames = replay.framesToRun();
    if (options.dataDir.empty()) {
        std::string folder = (std::filesystem::temp_directory_path() / "skyfray-replay-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            error = "cannot make a data folder for the replay";
            return false;
        }
        ownFolder.path = folder;
        options.dataDir = folder;
    }
    std::error_code ignored;
    std::filesystem::create_directories(options.dataDir, ignored);
    const std::string preferences = options.dataDir + "/" + std::string(PreferenceFile::FILE_NAME);
    std::filesystem::remove(preferences, ignored);
    if (!s.preferences.empty()) {
        std::ofstream out(preferences, std::ios::binary);
        out << s.preferences;
        if (!out) {
            error = preferences + ": cannot write the replay's preferences";
            return false;
        }
    }
    return true;
}

std::string wholeText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --record FILE, and on the desktop the last run always, so a player who
// meets a bug has its recording ("last-run.replay" in the data folder).
void startRecording(const RunOptions& options, BasicHost& host, const PreferenceFile& preferences,
                    bool dataFolderWritable) {
    std::string path = options.recordFile;
    if (path.empty() && !options.headless && dataFolderWritable) path = host.dataFolder() + "/last-run.replay";
    if (path.empty()) return;
    ReplaySettings settings = host.replaySettings();
    settings.preferences = wholeText(preferences.path());
    auto recorder = std::make_unique<ReplayWriter>();
    std::string error;
    if (!recorder->open(path, settings, error)) {
        host.log("skyfray: " + error + "; the run is not recorded");
        return;
    }
    host.record(std::move(recorder));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error);
    if (options->showHelp) {
        std::fputs(runOptionsUsage().c_str(), stdout);
        return 0;
    }

    // Outlives everything below, which may keep files in it.
    RunFolder replayFolder;
    std::optional<Replay> replay;
    if (!options->replayFile.empty()) {
        replay = Replay::load(options->replayFile, error);
        if (!replay || !prepareReplay(*options, *replay, replayFolder, error)) return fail(error);
    }

    // The content tools draw offscreen like the headless runner.
    if (options->checkContent || !options->galleryFile.empty()) options->headless = true;
    if (options->checkContent && !options->checkContentDir.empty()) options->contentDir = options->checkContentDir;
    if (!options->headless && !options->screenshots.empty())
        std::fprintf(stderr, "skyfray: --screenshot needs --headless; ignored\n");

    GlWindow::Request request;
    request.offscreen = options->headless;
    request.fullscreen = options->fullscreen;
    request.width = options->width.value_or(options->headless ? HeadlessHost::DEFAULT_WIDTH : 0);
    request.height = options->height.value_or(options->headless ? HeadlessHost::DEFAULT_HEIGHT : 0);
    GlWindow window(request, error);
    if (!window.isOpen()) {
        if (options->headless) return fail("cannot start the headless runner: " + error);
        std::fprintf(stderr,
                     "skyfray: no display to open a window on (%s). "
                     "For scripted runs use 'skyfray --headless'; to play in a browser use the web build.\n",
                     error.c_str());
        return 1;
    }

    GlDrawingLayer* drawing = nullptr;
    std::unique_ptr<GlDrawingLayer> drawingOwner;
    std::unique_ptr<BasicHost> host = createHost(*options, replay, window, drawing, drawingOwner, error);
    if (!host) return fail(error);
    if (!host->stateReady()) {
        return fail(options->stateFile + ": cannot write the state");
    }

    const std::string contentRoot =
        options->contentDir.empty() ? ContentFolder::defaultRoot(executablePath()) : options->contentDir;
    std::error_code contentError;
    if (!std::filesystem::is_directory(contentRoot, contentError))
        return fail(contentRoot + ": content folder not found; stopping");

    const bool tool = options->checkContent || !options->galleryFile.empty();
    // A data folder that cannot be written (a read-only file system, no
    // permission) still lets the game run: what it would save lasts until it
    // ends, and that is said once.
    bool savesToDisk = true;
    std::unique_ptr<DataFolderLock> lock;
    if (!tool) {
        DataFolderLock::Refusal refusal = DataFolderLock::Refusal::Other;
        lock = DataFolderLock::acquire(host->dataFolder(), error, refusal);
        if (!lock && refusal != DataFolderLock::Refusal::ReadOnly) return fail(error + "; stopping");
        if (!lock) {
            host->log("skyfray: " + error + "; progress cannot be saved and lasts until the game ends");
            savesToDisk = false;
        }
    }
    auto log = [&host](std::string_view line) { host->log(line); };
    PreferenceFile preferences(host->dataFolder(), log,
                               savesToDisk ? PreferenceFile::Saving::ToFile : PreferenceFile::Saving::InMemoryOnly);
    ContentFolder content(contentRoot, log);
    AnalyticsLog analytics(host->dataFolder(), log);

    Platform services;
    services.host = host.get();
    services.drawing = drawing;
    services.preferences = &preferences;
    services.content = &content;
    std::unique_ptr<DesktopSensors> desktopSensors;
    if (options->headless) {
        host->setSensorSource(static_cast<HeadlessHost*>(host.get()));
    } else {
        desktopSensors = std::make_unique<DesktopSensors>();
        host->setSensorSource(desktopSensors.get());
    }
    services.textEntry = host->typedText();
    services.sensors = host->frameSensors();
    // Nothing is written to a folder that cannot take it.
    services.analytics = savesToDisk ? &analytics : nullptr;
    services.requestedMission = options->mission;
    // The content tools play nothing, and the headless runner plays only into
    // an OpenAL configuration named for it (the wave writer records what the
    // game mixes); tests never sound through the speakers. The game without
    // a device plays silently.
    std::unique_ptr<AlAudioDevice> audio;
    if (!tool && (!options->headless || std::getenv("ALSOFT_CONF"))) {
        std::string audioError;
        audio = AlAudioDevice::open(audioError);
        if (!audio) host->log("no sound: " + audioError + "; the game runs silently");
    }
    services.audio = audio.get();
    ReviewLog review(log);
    services.review = &review;
    QContext::instance().attach(services);
    // The context outlives this function: it lets go of the audio players
    // before the device they live in closes.
    struct Detach {
        ~Detach() { QContext::instance().attach(Platform{}); }
    } detach;
    if (options->checkContent || !options->galleryFile.empty()) {
        // The tools draw into textures of their own, inside one frame.
        drawing->beginFrame(host->screenWidth(), host->screenHeight());
        const int code = options->checkContent ? checkContent(contentRoot) : drawGallery(options->galleryFile);
        drawing->endFrame();
        return code;
    }

    startRecording(*options, *host, preferences, savesToDisk);
    if (options->traceFile.empty()) {
        SkyfrayMainScript script;
        return host->run(script, window, *drawing);
    }
    std::ofstream trace(options->traceFile);
    if (!trace) return fail(options->traceFile + ": cannot write the trace");
    TracedMainScript<SkyfrayMainScript> script(trace, [&host] { return host->frameNumber(); });
    return host->run(script, window, *drawing);
}
