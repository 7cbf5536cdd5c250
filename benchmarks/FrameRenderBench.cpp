// One busy frame of the mission view at 1920x1080: the first mission with
// its scene, and debris and smoke thrown up around the player until 300
// objects are on screen. BM_FrameRender measures the game and the painter
// over a drawing layer that only counts (the CPU side, no GPU work);
// BM_FrameRenderGl sends the same frame to the real GL layer (software GL
// here, so read its time as an upper bound) and reports its draw calls and
// its overdraw (fragments shaded per screen pixel, mean and most).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "CountingLayer.h"
#include "SkipWithLog.h"
#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "platform/common/ContentFolder.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/GlWindow.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

namespace {

constexpr int WIDTH = 1920, HEIGHT = 1080;

// The mission, flying, with the wreckage of a fight around the player.
class BusyMission {
public:
    explicit BusyMission(platform::DrawingLayer* layer)
        : content(SKYFRAY_CONTENT_DIR, [this](std::string_view line) { host.log(line); }) {
        host.width = WIDTH;
        host.height = HEIGHT;
        host.safe = platform::SafeArea{0, 0, WIDTH, HEIGHT};
        game.start({.host = &host, .drawing = layer, .preferences = &preferences, .content = &content});
        if (!game->playerPlane()) return;
        // A few seconds of flight, then the debris.
        for (int i = 0; i < 60; ++i) game->onTick(1);
        AirplaneObj& player = *game->playerPlane();
        const PointF3 p = player.pos();
        Model* debris[] = {game->model("blow"), game->model("dust")};
        for (int i = 0; game->objs().size() < 420 && i < 40; ++i) {
            Model* model = debris[i % 2];
            if (!model) break;
            player.blow(*game, model, 1, PointF3{p.x + static_cast<float>((i % 8) * 60 - 200), p.y + 40, p.z});
            game->objects().joinWaiting();
        }
    }
    ~BusyMission() {
        game.reset();
        // Each run has a layer of its own, which may come at the address of
        // the last one: nothing made for that one may stay.
        QBitmap::releaseTextures();
    }

    FakeHost host;
    FakePreferences preferences;
    platform::ContentFolder content;
    StartedGame game;
};

void report(benchmark::State& state, Skyfray& game, int drawCalls) {
    state.counters["objsDrawn"] = game.scene().drawnObjs();
    state.counters["objs"] = static_cast<double>(game.objs().size());
    state.counters["drawCalls"] = drawCalls;
}

// The painter keeps a few textures of its own for the whole program, made
// for the first layer they meet; a layer that later comes at the same
// address would be handed their stale names. So each benchmark keeps one
// layer (and one window) for all its runs.
void BM_FrameRender(benchmark::State& state) {
    static CountingLayer layer;
    BusyMission mission(&layer);
    if (!mission.game->playerPlane()) {
        skipWithLog(state, mission.host, "the first mission did not load");
        return;
    }
    QPainter painter;
    int quads = 0;
    for (auto _ : state) {
        layer.quads = 0;
        painter.initScreenMatrix();
        mission.game->draw(painter);
        quads = layer.quads;
        benchmark::DoNotOptimize(layer.last);
    }
    report(state, *mission.game, quads);
    state.counters["quads"] = quads;
}
BENCHMARK(BM_FrameRender)->Unit(benchmark::kMillisecond);

void BM_FrameRenderGl(benchmark::State& state) {
    static std::string error;
    static platform::GlWindow window({WIDTH, HEIGHT, false, true}, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    static platform::GlDrawingLayer layer(WIDTH, HEIGHT);
    int width = 0, height = 0;
    window.framebufferSize(width, height);
    // The content loads inside a frame, as the shell loads it.
    layer.beginFrame(width, height);
    BusyMission mission(&layer);
    layer.endFrame();
    if (!mission.game->playerPlane()) {
        skipWithLog(state, mission.host, "the first mission did not load");
        return;
    }
    QPainter painter;
    int drawCalls = 0;
    for (auto _ : state) {
        layer.beginFrame(width, height);
        painter.initScreenMatrix();
        mission.game->draw(painter);
        drawCalls = layer.drawCallCount();
        layer.endFrame();
        benchmark::DoNotOptimize(layer.readPixels(0, 0, 1, 1));
    }
    report(state, *mission.game, drawCalls);
    // One more frame, counting fragments instead of drawing them.
    layer.setOverdrawCounting(true);
    layer.beginFrame(width, height);
    painter.initScreenMatrix();
    mission.game->draw(painter);
    layer.endFrame();
    layer.setOverdrawCounting(false);
    state.counters["overdraw"] = layer.lastOverdraw().mean;
    state.counters["overdrawMax"] = layer.lastOverdraw().max;
}
BENCHMARK(BM_FrameRenderGl)->Unit(benchmark::kMillisecond);

}  // namespace
