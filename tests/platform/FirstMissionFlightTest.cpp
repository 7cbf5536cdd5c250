// The first mission flown through the headless runner as a new player flies
// it, with the guns alone: a change that makes it unwinnable on guns, or
// costs one of its stars, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

std::string lastLine(const std::string& text) {
    std::istringstream in(text);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    return last;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The shipped content, not the fixture's: this is the mission players get.
// Leak checking stays off for a runner that flies a mission (see
// MissionRunnerTest), and the sanitizer's quarantine is kept small: the peak
// memory of this program's children is another test's measure.
std::string flight(const std::string& dataDir, const std::string& size) {
    return std::string("ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8 ") + SKYFRAY_BINARY +
           " --headless --content " + SKYFRAY_CONTENT_DIR + " --mission 0-1-1 --seed 1 --size " + size +
           " --frames 2520 --input " + SKYFRAY_FIXTURES + "/flights/0-1-1-guns.txt --state " + dataDir +
           "/state.jsonl --data-dir " + dataDir;
}

// At the reference size and at twice it: the flight is a player's, and the
// mission must play the same whatever the screen.
class FirstMissionFlightTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstMissionFlightTest, GunsAloneCompleteItWithAllThreeStars) {
    TempDir dir;
    std::string output;
    ASSERT_EQ(runCommand(flight(dir.str(), GetParam()), output), 0) << output;
    const std::string last = lastLine(dir.read("state.jsonl"));
    for (const char* part : {"\"mode\":\"Completed\"", "\"endText\":\"\"", "\"accomplished\":true", "\"status\":7",
                             "\"targets\":{\"destroy\":0,"}) {
        EXPECT_TRUE(contains(last, part)) << part << " in " << last;
    }
    EXPECT_TRUE(contains(dir.read("analytics.log"), "\"event\":\"completedMission\"")) << dir.read("analytics.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstMissionFlightTest, ::testing::Values("640x360", "1280x720"), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
});

}  // namespace
