// Loading a mission whose file repeats one element 2,000, 8,000 or 100,000
// times (a damaged or hostile file): the load stops taking the element at
// its bound, so the time grows with the file's size, not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "SkipWithLog.h"
#include "game/app/Skyfray.h"
#include "game/world/FixtureContent.h"
#include "support/FakeHost.h"
#include "support/StartedGame.h"

namespace {

// The final length is known up front, so one reservation covers every append and building the
// largest text stays cheap.
std::string repeated(const std::string& text, int64_t times) {
    std::string all;
    all.reserve(text.size() * size_t(times));
    for (int64_t i = 0; i < times; ++i) all += text;
    return all;
}

// Kinds of element, by the benchmark's first argument.
const char* const KINDS[] = {"scene", "object", "brief2", "scene object", "scene area"};

// Times one load of a mission with a single crowded element kind. Kinds 0 to 2 repeat the element
// in the mission text itself; kinds 3 and 4 repeat it in a separate scene that the mission names.
void BM_RepeatedElementLoad(benchmark::State& state) {
    FakeHost host;
    FakeContent content;
    FakePreferences preferences;
    addFolder(content, std::string(SKYFRAY_FIXTURES) + "/missions");
    const int kind = int(state.range(0));
    const int64_t times = state.range(1);
    // Left without its closing tag, because the repeated elements are appended inside it; the tag
    // is added when the content is stored.
    std::string mission =
        "<mission sky=\"day\"><scene>home</scene><object x=\"0+150\" player=\"1\">airplane/player</object>";
    if (kind == 0) mission += repeated("<scene>field</scene>", times);
    if (kind == 1) mission += repeated("<object x=\"0+400\">tree</object>", times);
    if (kind == 2) mission += repeated("<brief2>Sink every boat</brief2>", times);
    if (kind >= 3) {
        const std::string element = kind == 3 ? "<object x=\"100\" y=\"100\">tree</object>"
                                              : "<area x1=\"0+0\" x2=\"0+400\" density=\"1\">tree</area>";
        // Stored as "scene/crowded" but named "crowded" in the mission: the two must stay in step.
        content.add("scene/crowded", platform::AssetKind::Data,
                    "<scene><ground times=\"3\">land.png</ground>" + repeated(element, times) + "</scene>");
        mission += "<scene>crowded</scene>";
    }
    content.add("mission/0/1-4-1", platform::AssetKind::Data, mission + "</mission>");
    StartedGame game;
    game.start({.host = &host, .preferences = &preferences, .content = &content});
    game->setMission(0, CampaignProgress::getMissionId(3, 0));
    for (auto _ : state) {
        // A failed load ends the loop with the log's reasons instead of reporting a meaningless
        // time.
        if (!game->loadMission()) {
            skipWithLog(state, host, "the mission does not load");
            break;
        }
    }
    state.SetLabel(KINDS[kind]);
    state.counters["objs"] = static_cast<double>(game->objs().size());
}
// Five kinds by three sizes give 15 runs, each timing a single load. The first list indexes KINDS,
// so a new kind needs a label there too.
BENCHMARK(BM_RepeatedElementLoad)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {2000, 8000, 100000}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
