// The cost of one world tick with a mixed population of aircraft, ships,
// shots, smoke and debris on a terrain 40,000 pixels wide, and the number of
// allocations the steady state makes (expected: none; the largest world has
// its blocks' hit lists reserved for its crowd, as a mission has for its own).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/SyntheticWorld.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

static void BM_WorldTick(benchmark::State& state) {
    SyntheticWorld world(static_cast<int>(state.range(0)));
    // Warm the pools and the lists up to their steady-state size.
    for (int i = 0; i < 3000; ++i) world.tick();
    // Counted around each tick alone: the benchmark's own loop and counters
    // allocate too, and are no allocations of the world's.
    long inTicks = 0;
    long ticks = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        world.tick();
        inTicks += allocations.load(std::memory_order_relaxed) - before;
        ++ticks;
    }
    state.counters["objs"] = static_cast<double>(world.engine.objs().size());
    state.counters["allocs_per_tick"] = static_cast<double>(inTicks) / static_cast<double>(ticks);
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_WorldTick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
