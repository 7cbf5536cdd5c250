// The content build step and its checker, run as the build runs them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Every iteration starts a shell and the tool afresh, so process start is part of the time. Leak
// detection is switched off because leaks found at exit would give a non-zero status, which counts
// here as a failure.
void runTool(benchmark::State& state, const std::string& arguments) {
    std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_CONTENTGEN + " " + arguments + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("contentgen failed");
    }
}

void BM_ContentBuild(benchmark::State& state) {
    // Removed only after the last iteration, so later runs find the output of the run before.
    std::filesystem::path out = std::filesystem::temp_directory_path() / "skyfray-bench-content";
    runTool(state, std::string(SKYFRAY_CONTENT_SOURCES) + " " + out.string());
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_ContentBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ContentCheck(benchmark::State& state) { runTool(state, std::string("--check ") + SKYFRAY_CONTENT_DIR); }
BENCHMARK(BM_ContentCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
