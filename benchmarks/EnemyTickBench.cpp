// One tick of the AI controllers of a busy mission: guns, patrolling tanks,
// ships and aircraft deciding and moving, among 2,000 world objects of which
// some hide what is behind them. The player flies in the middle of it all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "game/ai/AiWorld.h"

namespace {

constexpr int WORLD_OBJECTS = 2000;
constexpr int CLOUDS = 40;

// `stretch` lays the same coast that many times over: a longer mission with
// the same number of machines per screen.
struct BusyMission {
    explicit BusyMission(int controllers, int stretch = 1) {
        std::string coast;
        for (int i = 0; i < stretch; ++i) coast += "LLLLHLLLLL" + std::string(20, 'S') + "LLLLLHLLLL";
        world.layTerrain(coast);
        const float stretchX = float(stretch);
        const float width = world.engine.worldWidth();
        const char* surface[] = {"flak", "tank", "mortar", "gun"};
        const int surfaceCount = controllers / 2;
        for (int i = 0; i < surfaceCount; ++i) {
            const bool atSea = i % 3 == 0;
            const float coastX =
                atSea ? 2000 + (i * 37) % 4000 : (i % 2 ? 100 + (i * 53) % 1800 : 6100 + (i * 53) % 1800);
            const float x = coastX + 8000 * float((i / 4) % stretch);
            ShooterObj* machine =
                world.machine(atSea ? "ship" : surface[i % 4],
                              PointF3(x, atSea ? 0 : world.engine.groundHeight(x) - 3, 0), i % 2 ? 1 : -1);
            world.control(machine, x - 200, x + 200);
        }
        for (int i = surfaceCount; i < controllers; ++i) {
            const float x = 200 + (i * 97) % int(width - 400), facing = i % 2 ? 1.0f : -1.0f;
            AirplaneObj* plane = world.aircraft(i % 4 ? "airplane/fighter" : "airplane/ally",
                                                PointF3(x, -150 - (i % 9) * 40.0f, 0), facing);
            plane->speed = PointF3(8 * facing, 0, 0);
            world.control(plane, 200, width - 200);
        }
        world.player(PointF3(width / 2, -300, 0))->speed = PointF3(8, 0, 0);
        for (int i = 0; i < CLOUDS * stretch; ++i) {
            world.scenery("cloud", PointF3(100 + i * 200.0f, -200 - (i % 5) * 60.0f, 0));
        }
        for (int i = 0; int(world.engine.objs().size()) < WORLD_OBJECTS * stretchX; ++i) {
            world.scenery("smoke", PointF3(float((i * 131) % int(width)), -float(i % 300), 0));
        }
    }

    AiWorld world;
};

void runEnemyTicks(benchmark::State& state, BusyMission& mission) {
    TestEngine& engine = mission.world.engine;
    for (auto _ : state) {
        engine.stepEnemies();
        // The shots fired go straight back to their pools.
        mission.world.dropQueue();
    }
    state.counters["objects"] = double(engine.objs().size());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// Every controller crowded onto one coast 8,000 px long.
void BM_EnemyTick(benchmark::State& state) {
    BusyMission mission(int(state.range(0)));
    runEnemyTicks(state, mission);
}
BENCHMARK(BM_EnemyTick)->Arg(200)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// A mission that grows with its cast: one coast for every 500 controllers.
// The work grows in step with the controllers (about 10 times the instructions a
// tick for 10 times the cast, counted under callgrind), the time somewhat
// more (about 12 times): the 20,000 objects of the larger one no longer stay
// in the processor's caches.
void BM_EnemyTickLongMission(benchmark::State& state) {
    BusyMission mission(int(state.range(0)), std::max(1, int(state.range(0)) / 500));
    runEnemyTicks(state, mission);
}
BENCHMARK(BM_EnemyTickLongMission)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
