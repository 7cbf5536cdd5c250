// The runner flying a fixture mission and writing its state, as tools do.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Leak checking of the runner is left to the shell's own runner tests: its
// slow unwinding on every allocation deadlocks with the software GL's shader
// compiler once textures are made, which a mission does.
std::string runner() {
    return std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --headless --content " + SKYFRAY_FIXTURES +
           "/missions";
}

int run(const std::string& command, std::string& output) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(MissionRunnerTest, FliesTheAskedMissionAndWritesStateEverySixtyFramesAndAtTheEnd) {
    TempDir dir;
    std::string output;
    ASSERT_EQ(
        run(runner() + " --frames 130 --mission 0-1-2 --state " + dir.str() + "/state.jsonl --data-dir " + dir.str(),
            output),
        0)
        << output;
    const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
    ASSERT_EQ(lines.size(), 3u) << output;
    EXPECT_TRUE(contains(lines[0], "{\"frame\":60,\"mode\":\"Play\",\"endText\":\"\""));
    EXPECT_TRUE(contains(lines[1], "\"frame\":120,"));
    EXPECT_TRUE(contains(lines[2], "\"frame\":130,"));
    for (const char* part : {"\"missionStars\":[true,true,true]", "\"completedStars\":[false,false,true]",
                             "\"accomplished\":false", "\"status\":0", "\"mission\":\"0-1-2\"", "\"player\":{\"x\":",
                             "\"tyres\":", "\"targets\":{\"destroy\":2,\"protect\":0,\"reach\":0,\"rescue\":0}"}) {
        EXPECT_TRUE(contains(lines[2], part)) << part << " in " << lines[2];
    }
    EXPECT_TRUE(contains(dir.read("analytics.log"), "{\"event\":\"startMission\",\"level\":\"1-1-2\"}"));
}

TEST(MissionRunnerTest, AMissionThatCannotBeFlownEndsTheRunAndSaysWhy) {
    TempDir dir;
    std::string output;
    EXPECT_EQ(
        run(runner() + " --frames 130 --mission 0-2-1 --state " + dir.str() + "/state.jsonl --data-dir " + dir.str(),
            output),
        0);
    EXPECT_TRUE(contains(output, "mission/0/1-2-1.xml: mission: no object with \"player\"")) << output;
    const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "\"frame\":1,\"mode\":\"Paused\"")) << lines[0];
    EXPECT_TRUE(contains(lines[0], "\"player\":null"));

    output.clear();
    EXPECT_NE(run(runner() + " --mission 0-0-1 --data-dir " + dir.str(), output), 0);
    EXPECT_TRUE(contains(output, "bad value for --mission: '0-0-1'")) << output;
}

}  // namespace

// The first mission of the real content, flown with the desktop's keys as a
// player would: the runner's scripted Up key tilts like the desktop's, and the
// plane must leave the runway and climb. Tuning the player's plane or the
// home base so that it cannot take off fails here.
TEST(MissionRunnerTest, TheFirstMissionTakesOffWithTheUpKey) {
    TempDir dir;
    dir.write("input.txt", "250 key down Up\n420 key up Up\n");
    std::string output;
    ASSERT_EQ(run(std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --headless --content " +
                      SKYFRAY_CONTENT_DIR + " --mission 0-1-1 --frames 480 --input " + dir.str() +
                      "/input.txt --state " + dir.str() + "/state.jsonl --data-dir " + dir.str(),
                  output),
              0)
        << output;
    const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    const size_t at = last.find("\"y\":");
    ASSERT_NE(at, std::string::npos) << last;
    const float y = std::stof(last.substr(at + 4));
    EXPECT_LT(y, -400) << "the plane should be well above the ground (y grows downward): " << last;
    EXPECT_TRUE(contains(last, "\"mode\":\"Play\"")) << last;
}
