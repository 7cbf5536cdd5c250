// The desktop program: the game in a window, or the headless runner that
// tests and tools drive (--headless).
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/shell/QContext.h"
#include "framework/shell/QRunControl.h"
#include "game/world/SkyfrayMainScript.h"
#include "platform/RunOptions.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/TracingApp.h"
#include "platform/sdl/AnalyticsLog.h"
#include "platform/sdl/ContentFolder.h"
#include "platform/sdl/DesktopSensors.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/PreferenceFile.h"
#include "platform/sdl/WindowHost.h"

using namespace platform;

namespace {

// The 2 marks a run that never started, apart from the codes run() returns: 0, 1, or 128 + the
// signal.
int fail(const std::string& message) {
    std::fprintf(stderr, "skyfray: %s\n", message.c_str());
    return 2;
}

std::string executablePath() {
    char* base = SDL_GetBasePath();
    // SDL's base path ends in a separator, so the name is appended as it is. The path may be null,
    // which SDL_free accepts.
    std::string path = base ? std::string(base) + "skyfray" : std::string("./skyfray");
    SDL_free(base);
    return path;
}

// Builds the host and the drawing layer together, because each mode sizes the layer differently:
// headless by the host's screen, windowed by the framebuffer. drawingOwner keeps the layer alive
// and `drawing` only points at it. Null comes back only when the input script does not load.
std::unique_ptr<BasicHost> createHost(const RunOptions& options, GlWindow& window, GlDrawingLayer*& drawing,
                                      std::unique_ptr<GlDrawingLayer>& drawingOwner, std::string& error) {
    if (options.headless) {
        InputScript script;
        if (!options.inputFile.empty()) {
            auto loaded = InputScript::load(options.inputFile, error);
            if (!loaded) return nullptr;
            script = std::move(*loaded);
        }
        auto host = std::make_unique<HeadlessHost>(options, std::move(script));
        drawingOwner = std::make_unique<GlDrawingLayer>(host->screenWidth(), host->screenHeight());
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

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = parseRunOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error);
    // Answered before a window is opened, so the help works without a display.
    if (options->showHelp) {
        std::fputs(runOptionsUsage().c_str(), stdout);
        return 0;
    }

    if (!options->headless && !options->screenshots.empty())
        std::fprintf(stderr, "skyfray: --screenshot needs --headless; ignored\n");

    GlWindow::Request request;
    request.offscreen = options->headless;
    request.fullscreen = options->fullscreen;
    request.width = options->width.value_or(options->headless ? HeadlessHost::DEFAULT_WIDTH : 0);
    request.height = options->height.value_or(options->headless ? HeadlessHost::DEFAULT_HEIGHT : 0);
    // Headless runs need this window too, for its OpenGL context. Being declared ahead of the
    // drawing layer and the host, it is destroyed after them.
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
    // Declared before host so that the layer outlives it; a WindowHost is built from this same
    // layer.
    std::unique_ptr<GlDrawingLayer> drawingOwner;
    std::unique_ptr<BasicHost> host = createHost(*options, window, drawing, drawingOwner, error);
    if (!host) return fail(error);
    // writeState returns silently when the file is not open, so a headless run has to find that
    // out here.
    if (options->headless && !static_cast<HeadlessHost*>(host.get())->stateReady()) {
        return fail(options->stateFile + ": cannot write the state");
    }
    QRunControl::requestedMission() = options->mission;

    // The lambda refers to the host variable itself, so host must outlive whatever keeps the
    // lambda. The services below are declared later and are therefore destroyed first.
    auto log = [&host](std::string_view line) { host->log(line); };
    PreferenceFile preferences(host->dataFolder(), log);
    ContentFolder content(
        options->contentDir.empty() ? ContentFolder::defaultRoot(executablePath()) : options->contentDir, log);
    AnalyticsLog analytics(host->dataFolder(), log);

    // These are plain pointers to objects main owns, which must last until the script is gone. The
    // script is declared last in either ending, so it is destroyed first.
    Platform services;
    services.host = host.get();
    services.drawing = drawing;
    services.preferences = &preferences;
    services.content = &content;
    // Declared outside the branch, or the sensors would be gone before the script runs.
    std::unique_ptr<DesktopSensors> desktopSensors;
    if (options->headless) {
        services.sensors = static_cast<HeadlessHost*>(host.get());
    } else {
        desktopSensors = std::make_unique<DesktopSensors>();
        services.sensors = desktopSensors.get();
    }
    services.analytics = &analytics;
    QContext::instance().attach(services);

    if (options->traceFile.empty()) {
        SkyfrayMainScript script;
        return host->run(script, window, *drawing);
    }
    // The stream comes before the script that is given it, so it is closed only after the script
    // is destroyed.
    std::ofstream trace(options->traceFile);
    if (!trace) return fail(options->traceFile + ": cannot write the trace");
    TracedMainScript<SkyfrayMainScript> script(trace, [&host] { return host->frameNumber(); });
    return host->run(script, window, *drawing);
}
