// The first page's missions flown through the headless runner as a new
// player flies them, each from a script written from the screen, the brief
// and the help screen alone: a change that makes one unwinnable this way, or
// costs a star the flight earns, fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

struct Flight {
    const char* mission;  // as --mission names it
    const char* script;   // in tests/fixtures/flights
    int frames;           // long enough to stop on the runway
    int status;           // the stars the flight earns, bit g for star g
};

void PrintTo(const Flight& f, std::ostream* os) { *os << f.mission << " flown by " << f.script; }

// clang-format off
const Flight FLIGHTS[] = {
    {"0-1-1", "0-1-1-guns.txt",  2520, 7},
    {"0-1-2", "0-1-2-bombs.txt", 2400, 1},
    {"0-1-4", "0-1-4-escort.txt", 7080, 1},
};
// A dogfight plays out differently at another size (at 1280x720 the first
// chase downs one raider, not two; the bombers of 1-5 and the gun of 1-6 are met elsewhere), so
// these flights are flown at the phone's size alone.
const Flight PHONE_FLIGHTS[] = {
    {"0-1-3", "0-1-3-dogfight.txt", 3240, 1},
    {"0-1-5", "0-1-5-bombers.txt", 2580, 1},
    {"0-1-6", "0-1-6-rescue.txt", 3300, 5},
};
// clang-format on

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
std::string command(const Flight& f, const std::string& size, const std::string& dataDir) {
    return std::string("ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8 ") + SKYFRAY_BINARY +
           " --headless --content " + SKYFRAY_CONTENT_DIR + " --mission " + f.mission + " --seed 1 --size " + size +
           " --frames " + std::to_string(f.frames) + " --input " + SKYFRAY_FIXTURES + "/flights/" + f.script +
           " --state " + dataDir + "/state.jsonl --data-dir " + dataDir;
}

// Each flight at a phone's size and at a desktop's: the flight is a player's,
// and the mission must play the same whatever the screen. One test each, so
// that they run side by side.
class FirstPageFlightTest : public ::testing::TestWithParam<std::tuple<Flight, const char*>> {};

TEST_P(FirstPageFlightTest, TheNewcomersFlightCompletesItWithItsStars) {
    const auto& [flight, size] = GetParam();
    TempDir dir;
    std::string output;
    ASSERT_EQ(runCommand(command(flight, size, dir.str()), output), 0) << output;
    const std::string last = lastLine(dir.read("state.jsonl"));
    const std::string status = "\"status\":" + std::to_string(flight.status) + ",";
    for (const std::string& part : {std::string("\"mode\":\"Completed\""), std::string("\"endText\":\"\""),
                                    std::string("\"accomplished\":true"), status}) {
        EXPECT_TRUE(contains(last, part)) << part << " in " << last;
    }
    EXPECT_TRUE(contains(dir.read("analytics.log"), "\"event\":\"completedMission\"")) << dir.read("analytics.log");
}

std::string testName(const ::testing::TestParamInfo<FirstPageFlightTest::ParamType>& info) {
    std::string name = std::string(std::get<0>(info.param).mission) + "_" + std::get<1>(info.param);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Flights, FirstPageFlightTest,
                         ::testing::Combine(::testing::ValuesIn(FLIGHTS), ::testing::Values("844x390", "1280x720")),
                         testName);

INSTANTIATE_TEST_SUITE_P(Phone, FirstPageFlightTest,
                         ::testing::Combine(::testing::ValuesIn(PHONE_FLIGHTS), ::testing::Values("844x390")),
                         testName);

// The first flight also at the smallest screen it was first flown on.
INSTANTIATE_TEST_SUITE_P(Small, FirstPageFlightTest,
                         ::testing::Combine(::testing::Values(FLIGHTS[0]), ::testing::Values("640x360")), testName);

}  // namespace
