// The runner flying a fixture mission and writing its state, as tools do.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

// Leak checking of the runner is left to the shell's own runner tests: its
// slow unwinding on every allocation deadlocks with the software GL's shader
// compiler once textures are made, which a mission does.
std::string runner() {
    return std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --headless --content " + SKYFRAY_FIXTURES +
           "/missions";
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the program with `arguments` and `environment` added, its output
// thrown away; the peak resident kilobytes of that run alone (not of any
// other child this process ever had), or -1 when it failed.
long peakKilobytesOf(const std::vector<std::string>& arguments, const char* environment) {
    const pid_t child = fork();
    if (child == 0) {
        putenv(const_cast<char*>(environment));
        std::vector<char*> argv{const_cast<char*>(SKYFRAY_BINARY)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(SKYFRAY_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

TEST(MissionRunnerTest, FliesTheAskedMissionAndWritesStateEverySixtyFramesAndAtTheEnd) {
    TempDir dir;
    std::string output;
    ASSERT_EQ(runCommand(runner() + " --frames 130 --mission 0-1-2 --state " + dir.str() + "/state.jsonl --data-dir " +
                             dir.str(),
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
    EXPECT_EQ(runCommand(runner() + " --frames 130 --mission 0-2-1 --state " + dir.str() + "/state.jsonl --data-dir " +
                             dir.str(),
                         output),
              1);
    EXPECT_TRUE(contains(output, "mission/0/1-2-1.xml: mission: no object with \"player\"")) << output;
    const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(contains(lines[0], "\"frame\":1,\"mode\":\"Paused\"")) << lines[0];
    EXPECT_TRUE(contains(lines[0], "\"player\":null"));

    output.clear();
    EXPECT_NE(runCommand(runner() + " --mission 0-0-1 --data-dir " + dir.str(), output), 0);
    EXPECT_TRUE(contains(output, "bad value for --mission: '0-0-1'")) << output;
}

// Without a display nothing waits for a frame to be drawn; the run must not
// keep the software GL's frames queued up.
TEST(MissionRunnerTest, ResidentMemoryStaysBoundedOver600Frames) {
    TempDir dir;
    // The sanitizer's quarantine of freed memory is not the game's: keep it small.
    const long peak = peakKilobytesOf({"--headless", "--content", std::string(SKYFRAY_FIXTURES) + "/missions",
                                       "--frames", "600", "--mission", "0-1-2", "--data-dir", dir.str()},
                                      "ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8");
    ASSERT_GT(peak, 0) << "the run failed";
    EXPECT_LT(peak, 300 * 1024) << "peak resident kilobytes";
}

TEST(MissionRunnerTest, StateThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    std::string output;
    EXPECT_EQ(runCommand(runner() + " --frames 70 --mission 0-1-2 --state /dev/full --data-dir " + dir.str(), output),
              1);
    EXPECT_TRUE(contains(output, "/dev/full: cannot write the state")) << output;
}

// SIGTERM, SIGINT and SIGHUP stop a run without a frame limit after the
// frame under way, with the last state line and the recording's end written.
TEST(MissionRunnerTest, TermIntAndHupStopTheRunWithTheLastStateLineAndTheRecordingsEnd) {
    struct Case {
        const char* signal;
        int exitCode;
    };
    for (const Case& c : {Case{"TERM", 143}, Case{"INT", 130}, Case{"HUP", 129}}) {
        SCOPED_TRACE(c.signal);
        TempDir dir;
        std::string output;
        const std::string command = runner() + " --mission 0-1-2 --state " + dir.str() + "/state.jsonl --record " +
                                    dir.str() + "/run.replay --data-dir " + dir.str() + " & pid=$!; sleep 3; kill -" +
                                    c.signal + " $pid; wait $pid";
        EXPECT_EQ(runCommand("sh -c '" + command + "'", output), c.exitCode) << output;
        EXPECT_TRUE(contains(output, std::string("stopped by SIG") + c.signal)) << output;
        const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(contains(lines.back(), "\"mission\":\"0-1-2\"")) << lines.back();
        const std::vector<std::string> recording = linesOf(dir.read("run.replay"));
        ASSERT_FALSE(recording.empty());
        EXPECT_TRUE(contains(recording.back(), " end")) << recording.back();
    }
}

// The desktop window stops on the same signals: after the frame under way,
// with what the game stored on disk and the exit code of a stopped run.
TEST(MissionRunnerTest, TermStopsTheWindowedGameCleanly) {
    std::string output;
    if (runCommand("command -v xvfb-run", output) != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    const std::string game = std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --content " +
                             SKYFRAY_FIXTURES + "/missions --mission 0-1-2 --data-dir " + dir.str();
    // The signal comes once the mission flies, so that it meets the frame loop.
    const std::string inside = game + " & pid=$!; until grep -qs startMission " + dir.str() +
                               "/analytics.log; do sleep 0.2; done; sleep 1; kill -TERM $pid; wait $pid; echo exit=$?";
    output.clear();
    runCommand(
        "SDL_VIDEO_X11_FORCE_EGL=1 timeout -k 5 120 xvfb-run -a -s '-screen 0 1280x720x24' sh -c '" + inside + "'",
        output);
    EXPECT_TRUE(contains(output, "exit=143")) << output;
    EXPECT_TRUE(contains(output, "stopped by SIGTERM")) << output;
    EXPECT_TRUE(contains(dir.read("preferences.txt"), "last_mission")) << dir.read("preferences.txt");
}

// A second copy of the game on the same data folder says so and stops
// instead of losing saves to the first.
TEST(MissionRunnerTest, OneGamePerDataFolder) {
    TempDir dir;
    std::string output;
    // The first copy flies a mission, so that it stays up whatever the
    // screens make of the fixture's content.
    const std::string command = runner() + " --frames 400 --mission 0-1-2 --data-dir " + dir.str() + " & sleep 1; " +
                                runner() + " --frames 1 --data-dir " + dir.str() + "; echo second=$?; wait";
    runCommand("sh -c '" + command + "'", output);
    EXPECT_TRUE(contains(output, "another copy of the game is using this data folder")) << output;
    EXPECT_TRUE(contains(output, "second=2")) << output;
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
    ASSERT_EQ(runCommand(std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --headless --content " +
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
