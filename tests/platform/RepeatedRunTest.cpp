// The same seed and the same input give the same game, line for line: replays,
// the flight tests and every player's recording stand on it. Each run flies
// in a fresh data folder of its own, as a new player, so only the run itself
// can make the two differ.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

struct Run {
    const char* mission;  // as --mission names it
    const char* script;   // in tests/fixtures/flights
    int frames;           // past the first shots, hits and wrecks
};

void PrintTo(const Run& r, std::ostream* os) { *os << r.mission << " flown by " << r.script; }

// clang-format off
const Run RUNS[] = {
    {"0-1-1", "0-1-1-guns.txt",     700},  // the first gun dives and the smoke of what they hit
    {"0-1-3", "0-1-3-dogfight.txt", 800},  // raiders, their guns and a wreck
};
// clang-format on

std::string command(const Run& r, const std::string& size, const std::string& dataDir) {
    return std::string("ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8 ") + SKYFRAY_BINARY +
           " --headless --content " + SKYFRAY_CONTENT_DIR + " --mission " + r.mission + " --seed 1 --size " + size +
           " --frames " + std::to_string(r.frames) + " --input " + SKYFRAY_FIXTURES + "/flights/" + r.script +
           " --state-every 1 --state " + dataDir + "/state.jsonl --data-dir " + dataDir;
}

// The first line on which the two differ, with its number, or "" when none.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(ia, la)), moreB = static_cast<bool>(std::getline(ib, lb));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || la != lb) return "line " + std::to_string(n) + ":\n  " + la + "\n  " + lb;
    }
}

class RepeatedRunTest : public ::testing::TestWithParam<std::tuple<Run, const char*>> {};

TEST_P(RepeatedRunTest, TwoRunsWithTheSameSeedAndInputWriteTheSameStateLines) {
    const auto& [run, size] = GetParam();
    TempDir first, second;
    std::string output;
    ASSERT_EQ(runCommand(command(run, size, first.str()), output), 0) << output;
    ASSERT_EQ(runCommand(command(run, size, second.str()), output), 0) << output;
    const std::string a = first.read("state.jsonl"), b = second.read("state.jsonl");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(firstDifference(a, b), "");
}

std::string testName(const ::testing::TestParamInfo<RepeatedRunTest::ParamType>& info) {
    std::string name = std::string(std::get<0>(info.param).mission) + "_" + std::get<1>(info.param);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Sizes, RepeatedRunTest,
                         ::testing::Combine(::testing::ValuesIn(RUNS), ::testing::Values("844x390", "1280x720")),
                         testName);

}  // namespace
