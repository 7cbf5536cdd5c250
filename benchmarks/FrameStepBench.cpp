// The shell's per-frame work: frame time to ticks, back key, finger slots.
#include <benchmark/benchmark.h>

#include "framework/core/QContext.h"
#include "framework/shell/MainScript.h"
#include "support/FakeHost.h"

namespace {

class CountingApp : public QGameApp {
public:
    void onTick(int ticks) override { total += ticks; }
    void onTouch(int index, QTouchType, float x, float y) override { total += index + static_cast<long>(x + y); }
    long total = 0;
};

class BenchScript : public MainScript {
protected:
    std::unique_ptr<QGameApp> createApp() override { return std::make_unique<CountingApp>(); }
};

void BM_FrameStep(benchmark::State& state) {
    FakeHost host;
    platform::Platform services;
    services.host = &host;
    QContext::instance().attach(services);
    BenchScript script;
    script.awake();
    script.enable();
    script.start();
    script.update();  // the first frame only creates the view

    // Two fingers held and moving, as during play.
    host.frameTouches = {{7, platform::TouchPhase::Began, 100, 100}, {9, platform::TouchPhase::Began, 900, 80}};
    script.update();
    host.frameTouches = {{7, platform::TouchPhase::Moved, 110, 100}, {9, platform::TouchPhase::Stationary, 900, 80}};
    host.frameSeconds = 1.0f / 60;
    for (auto _ : state) {
        script.update();
        script.beforeCull();
    }
    benchmark::DoNotOptimize(static_cast<CountingApp*>(script.application())->total);
}
BENCHMARK(BM_FrameStep);

}  // namespace
