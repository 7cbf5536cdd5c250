// Loading a mission of 10 scenes (40 tiles, 300 objects, their images known
// from the packaged fixture files) and one tick of that mission in play.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "SkipWithLog.h"
#include "framework/core/QContext.h"
#include "framework/shell/QRandom.h"
#include "game/app/Skyfray.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

namespace {

// The fixture campaign's models and images with a large mission 1-4-1.
struct LargeMission {
    LargeMission() {
        addFolder(content, std::string(SKYFRAY_FIXTURES) + "/missions");
        std::string mission = "<mission sky=\"day\"><scene>home</scene>";
        for (int i = 1; i < 10; ++i) {
            const std::string name = "big" + std::to_string(i);
            // 4 tiles a scene (the first scene is the 3-tile home, the last adds one).
            content.add("scene/" + name, platform::AssetKind::Data,
                        "<scene><up>hills.png</up><ground times=\"" + std::to_string(i == 9 ? 5 : 4) +
                            "\">land.png</ground></scene>");
            mission += "<scene tag=\"" + name + "\">" + name + "</scene>";
        }
        mission += "<object x=\"0+150\" player=\"1\">airplane/player</object>";
        const char* models[] = {"tree", "target", "convoy"};
        for (int i = 0; i < 299; ++i) {
            const std::string x = "big" + std::to_string(1 + i % 9) + "+" + std::to_string((i * 37) % 790);
            mission += "<object x=\"" + x + "\"" + (i % 3 == 1 ? " mission=\"destroy\"" : "") + ">" + models[i % 3] +
                       "</object>";
        }
        content.add("mission/0/1-4-1", platform::AssetKind::Data, mission + "</mission>");
        game.start({.host = &host, .preferences = &preferences, .content = &content});
        game->setMission(0, CampaignProgress::getMissionId(3, 0));
    }
    FakeHost host;
    FakeContent content;
    FakePreferences preferences;
    StartedGame game;
};

void BM_MissionLoad(benchmark::State& state) {
    LargeMission world;
    for (auto _ : state) {
        // A cold load, as after choosing another mission: every image decoded again.
        world.game->models().clearObjModels();
        world.game->groundCatalogue().clearGroundPixmaps();
        if (!world.game->loadMission()) {
            skipWithLog(state, world.host, "the mission does not load");
            break;
        }
    }
    state.counters["tiles"] = world.game->terrain().groundBlocks().blockCount();
    state.counters["objs"] = static_cast<double>(world.game->objs().size());
}
BENCHMARK(BM_MissionLoad)->Unit(benchmark::kMillisecond);

void BM_MissionTick(benchmark::State& state) {
    LargeMission world;
    if (!world.game->startMission()) {
        skipWithLog(state, world.host, "the mission does not load");
        return;
    }
    int ticks = 0;
    for (auto _ : state) {
        // Keep the player flying high over the terrain, whatever it does.
        if (++ticks % 600 == 0) {
            world.game->playerPlane()->setPos(PointF3(2000, -800, 0));
            world.game->playerPlane()->speed = PointF3(4, 0, 0);
            world.game->setMode(SkyfrayEngine::Mode::Play);
        }
        world.game->onTick(1);
    }
    state.counters["objs"] = static_cast<double>(world.game->objs().size());
}
BENCHMARK(BM_MissionTick)->Unit(benchmark::kMicrosecond);

}  // namespace
