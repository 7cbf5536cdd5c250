// One frame of a menu screen of 60 items in 4 nested menus: the tick and the
// drawing, over a drawing layer that only counts. BM_MenuScreenPainterOnly
// sends the same number of quads through the painter alone, so the
// difference is what the menus add on top of the painter.
#include <benchmark/benchmark.h>

#include "CountingLayer.h"
#include "framework/graphics/QPainter.h"
#include "support/AttachedDrawing.h"
#include "support/MenuBenchScreen.h"

namespace {

void BM_MenuScreen(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing attached(&layer);
    MenuBenchScreen screen;
    QPainter painter;
    screen.frame(painter);
    const int quadsBefore = layer.quads;
    screen.frame(painter);
    const int quadsPerFrame = layer.quads - quadsBefore;
    for (auto _ : state) {
        screen.frame(painter);
        benchmark::DoNotOptimize(layer.last);
    }
    state.counters["items"] = screen.itemCount();
    state.counters["quads"] = quadsPerFrame;
}
BENCHMARK(BM_MenuScreen)->Name("BM_MenuScreen/60")->Unit(benchmark::kMicrosecond);

void BM_MenuScreenPainterOnly(benchmark::State& state) {
    CountingLayer layer;
    AttachedDrawing attached(&layer);
    MenuBenchScreen screen;
    QPainter painter;
    const int quadsBefore = layer.quads;
    screen.frame(painter);
    const int quadsPerFrame = layer.quads - quadsBefore;
    auto bitmap = std::make_shared<QBitmap>(32, 32);
    for (auto _ : state) {
        for (int i = 0; i < quadsPerFrame; ++i)
            painter.drawPixmap(QRectF(10, 10, 12, 20), bitmap.get(), QRectF(0, 0, 12, 20));
        benchmark::DoNotOptimize(layer.last);
    }
    state.counters["quads"] = quadsPerFrame;
}
BENCHMARK(BM_MenuScreenPainterOnly)->Name("BM_MenuScreenPainterOnly/60")->Unit(benchmark::kMicrosecond);

}  // namespace
