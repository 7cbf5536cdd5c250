// The terrain queries every moving object makes several times per tick, on a
// synthetic terrain 40,000 pixels wide (250 tiles of 160 pixels with slopes
// and water), and laying that terrain with its per-x index at mission load.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/terrain/GroundPixmap.h"
#include "game/terrain/Terrain.h"

namespace {

constexpr int TILE_WIDTH = 160;
constexpr int TILE_COUNT = 250;

struct SyntheticTerrain {
    SyntheticTerrain() {
        using Heights = GroundPixmap::GroundHeights;
        kinds.push_back(std::make_unique<GroundPixmap>("flat.png", &grass, Heights{20, 20, 20, 10}));
        kinds.push_back(std::make_unique<GroundPixmap>("up.png", &grass, Heights{30, 10, 30, 10}));
        kinds.push_back(std::make_unique<GroundPixmap>("down.png", &grass, Heights{10, 30, 30, 10}));
        kinds.push_back(std::make_unique<GroundPixmap>("sea.png", &water, std::nullopt));
        kinds.back()->setBaseHeight(160);
        for (auto& kind : kinds) kind->setImageSize(TILE_WIDTH, 200, 0.5f);
        const int pattern[] = {0, 1, 0, 2, 3, 3, 0, 1, 2, 0};
        for (int i = 0; i < TILE_COUNT; ++i) terrain.groundBlocks().appendBlock(kinds[size_t(pattern[i % 10])].get());
    }

    GroundSurface grass{"grass"};
    GroundSurface water{"water"};
    std::vector<std::unique_ptr<GroundPixmap>> kinds;
    Terrain terrain;
};

// Positions spread over the whole terrain with fractions, as moving objects have.
std::vector<float> queryPositions(int count) {
    std::vector<float> xs;
    uint32_t seed = 12345;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        xs.push_back(float(seed % (TILE_WIDTH * TILE_COUNT * 8)) / 8);
    }
    return xs;
}

// One iteration asks what a tick of 1,000 objects asks: height, block and
// slope under each.
void BM_TerrainQuery(benchmark::State& state) {
    SyntheticTerrain world;
    const std::vector<float> xs = queryPositions(int(state.range(0)));
    world.terrain.groundHeight(0);  // builds the index
    for (auto _ : state) {
        float sum = 0;
        for (float x : xs) {
            sum += world.terrain.groundHeight(x);
            sum += world.terrain.groundBlock(int(x))->pixmap()->surface().traction;
            sum += world.terrain.groundAngle(x, 12);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(xs.size()));
}
BENCHMARK(BM_TerrainQuery)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The ground height alone, the query made most often.
void BM_GroundHeight(benchmark::State& state) {
    SyntheticTerrain world;
    const std::vector<float> xs = queryPositions(int(state.range(0)));
    world.terrain.groundHeight(0);
    for (auto _ : state) {
        float sum = 0;
        for (float x : xs) sum += world.terrain.groundHeight(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(xs.size()));
}
BENCHMARK(BM_GroundHeight)->Arg(1000)->Unit(benchmark::kMicrosecond);

// What a mission load costs the terrain: laying the tiles and building the
// index on the first query.
void BM_TerrainBuild(benchmark::State& state) {
    SyntheticTerrain world;
    for (auto _ : state) {
        world.terrain.reset();
        for (int i = 0; i < state.range(0); ++i)
            world.terrain.groundBlocks().appendBlock(world.kinds[size_t(i % 4)].get());
        benchmark::DoNotOptimize(world.terrain.groundBlocks().getBlockIndexesPerX().data());
    }
}
BENCHMARK(BM_TerrainBuild)->Arg(TILE_COUNT)->Unit(benchmark::kMicrosecond);

}  // namespace
