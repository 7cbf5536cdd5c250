// Reading a mission-sized data file: about 50 KB of objects with attributes
// and children, the largest files the game loads.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/data/QXmlObject.h"

namespace {

std::string missionLikeText(size_t targetBytes) {
    std::string text = "<mission sky=\"sky/dawn.xml\" scene=\"scene/coast.xml\" fuel=\"0.8\">\n";
    for (int i = 0; text.size() < targetBytes; ++i) {
        text += "  <obj type=\"destroyer\" x=\"" + std::to_string(i * 37) + "\" y=\"0\" role=\"destroy\">\n";
        text += "    <route x=\"" + std::to_string(i * 37 + 400) + "\" speed=\"1.5\"/>\n";
        text += "    <!-- escort " + std::to_string(i) + " -->\n";
        text += "    <weapon model=\"flak\" reload=\"30\" />\n";
        text += "  </obj>\n";
    }
    return text + "</mission>\n";
}

void BM_XmlRead(benchmark::State& state) {
    const std::string text = missionLikeText(50 * 1024);
    size_t children = 0;
    for (auto _ : state) {
        QXmlObject root = QXmlObject::read(text);
        children += root.objects.size();
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    benchmark::DoNotOptimize(children);
}
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Files nested deep on purpose: unclosed elements of one name (each runs to
// the end of the text), and distinct names closed in order. Reading either
// grows with the text, not with the depth times the text.
void BM_XmlNestedUnclosed(benchmark::State& state) {
    std::string text = "<skies>";
    for (int64_t i = 0; i < state.range(0); ++i) text += "<x>";
    for (auto _ : state) benchmark::DoNotOptimize(QXmlObject::read(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlNestedUnclosed)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_XmlNestedDistinct(benchmark::State& state) {
    std::string open, close;
    for (int64_t i = 0; i < state.range(0); ++i) open += "<n" + std::to_string(i) + ">";
    for (int64_t i = state.range(0) - 1; i >= 0; --i) close += "</n" + std::to_string(i) + ">";
    const std::string text = "<skies>" + open + close + "</skies>";
    for (auto _ : state) benchmark::DoNotOptimize(QXmlObject::read(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlNestedDistinct)->RangeMultiplier(4)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
