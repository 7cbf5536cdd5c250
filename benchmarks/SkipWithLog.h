// A benchmark that cannot run says why: its message and the game's log lines
// (the files and the problems, as the game names them).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "support/FakeHost.h"

inline void skipWithLog(benchmark::State& state, const FakeHost& host, const std::string& what) {
    std::string message = what;
    for (size_t i = 0; i < host.logLines.size(); ++i) message += (i == 0 ? ": " : "; ") + host.logLines[i];
    state.SkipWithError(message.c_str());
}
