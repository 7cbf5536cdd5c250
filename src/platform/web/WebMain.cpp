// The browser program: the game on the page's canvas, its content preloaded
// into the file system from the page's .data file, its preferences in
// localStorage. The page's address may name a mission to fly at once
// (?mission=0-1-1); the page reads the game's state through `skyfray.state()`.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "framework/core/QContext.h"
#include "framework/shell/QRunControl.h"
#include "game/app/SkyfrayMainScript.h"
#include "platform/al/AlAudioDevice.h"
#include "platform/common/ContentFolder.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/LocalStoragePreferences.h"
#include "platform/web/PageQuery.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebPage.h"

using namespace platform;

namespace {

// Where the page's .data file is unpacked.
constexpr const char* CONTENT_ROOT = "/content";

// Everything lives as long as the page: the browser calls the frame after
// main has returned.
struct Game {
    Game(const RunOptions& options, const page::Metrics& metrics)
        : host(options, metrics),
          drawing(host.screenWidth(), host.screenHeight(), [this](std::string_view line) { host.log(line); }),
          preferences(storage, [this](std::string_view line) { host.log(line); }),
          content(CONTENT_ROOT, [this](std::string_view line) { host.log(line); }) {}

    WebHost host;
    GlDrawingLayer drawing;
    BrowserStorage storage;
    LocalStoragePreferences preferences;
    ContentFolder content;
    // Emscripten's OpenAL, on Web Audio; silent until the first tap.
    std::unique_ptr<AlAudioDevice> audio;
    SkyfrayMainScript script;
    std::string lastState;
    std::string lastStats;
};

Game* game = nullptr;

// WebGL 1 without an alpha channel: the page behind never shows through.
bool makeContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;  // the clip mask is cut on the CPU
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    return context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void frame() { game->host.frame(); }

}  // namespace

extern "C" {

// The game's state as the headless runner's state line gives it.
EMSCRIPTEN_KEEPALIVE const char* skyfray_state() {
    if (!game) return "{}";
    QRunControl* control = QRunControl::active();
    const int frames = game->host.frameNumber();
    game->lastState = control ? control->stateLine(frames) : "{\"frame\":" + std::to_string(frames) + "}";
    return game->lastState.c_str();
}

// The page's frame timer since the game started or since the last reset.
EMSCRIPTEN_KEEPALIVE const char* skyfray_frame_stats() {
    if (!game) return "{}";
    game->lastStats = game->host.frameTimer().statsJson();
    return game->lastStats.c_str();
}

EMSCRIPTEN_KEEPALIVE void skyfray_reset_frame_stats() {
    if (game) game->host.frameTimer().clear();
}

EMSCRIPTEN_KEEPALIVE void skyfray_history_back() {
    if (game) game->host.input().historyBack();
}

}  // extern "C"

int main() {
    if (!makeContext()) {
        page::log("skyfray: this browser cannot draw with WebGL");
        EM_ASM({
            if (Module.onFailure) Module.onFailure('This browser cannot show the game (no WebGL).');
        });
        return 1;
    }
    const page::Metrics metrics = page::metrics();
    const RunOptions options =
        parsePageQuery(page::query(), [](std::string_view line) { page::log(std::string(line)); });
    game = new Game(options, metrics);

    game->host.attach(game->script, game->drawing);
    // Another tab of the game writes the same items.
    game->storage.listen(LocalStoragePreferences::ITEM_PREFIX,
                         [](std::string_view list) { game->preferences.heard(list); });

    std::string audioError;
    game->audio = AlAudioDevice::open(audioError);
    if (!game->audio) game->host.log("no sound: " + audioError + "; the game runs silently");

    // Mission results go nowhere: the page keeps no event log.
    Platform services;
    services.host = &game->host;
    services.drawing = &game->drawing;
    services.preferences = &game->preferences;
    services.content = &game->content;
    services.sensors = game->host.sensors();
    services.requestedMission = options.mission;
    services.unknownMissionOpensMap = true;
    services.audio = game->audio.get();
    QContext::instance().attach(services);

    game->script.awake();
    game->script.enable();
    game->script.start();
    emscripten_set_main_loop(frame, 0, EM_TRUE);
    return 0;
}
