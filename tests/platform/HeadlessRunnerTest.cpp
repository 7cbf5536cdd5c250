// Runs the real program the way tests and tools outside the code do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/GoldenImage.h"
#include "support/TempDir.h"

namespace {

// The system's graphics stack keeps a few allocations to the end of the
// process; a sanitized build is told to ignore those, and only those.
std::string leakOptions() {
    return std::string("LSAN_OPTIONS=suppressions=") + SKYFRAY_LSAN_SUPPRESSIONS + ":fast_unwind_on_malloc=0 ";
}

CommandResult run(const std::string& command) { return runCommand(leakOptions() + command); }

// Content without missions: these tests are about the shell, and a mission's
// textures would make the software GL compile code, which deadlocks with the
// slow unwinding the leak checker is given above.
std::string noMissions() { return std::string(" --content ") + SKYFRAY_FIXTURES + "/no-missions"; }

std::string runner() { return std::string(SKYFRAY_BINARY) + " --headless" + noMissions(); }

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> withoutTicks(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const auto& line : lines)
        if (line.find(" tick ") == std::string::npos) kept.push_back(line);
    return kept;
}

TEST(HeadlessRunnerTest, ScriptedTouchesGoThroughTheShellsFingerSlots) {
    TempDir dir;
    // Fingers A(4), B(5) down; A lifts; C(6) down; B lifts; C lifts.
    dir.write("input.txt",
              "0 touch down 9 1 1\n"  // the first frame forwards nothing
              "2 touch down 4 100 700\n"
              "2 touch down 5 200 0\n"
              "3 touch up 4 100 700\n"
              "4 touch down 6 300 10\n"
              "5 touch up 5 200 0\n"
              "6 touch move 6 310 12\n"
              "6 touch up 6 310 12\n"
              "7 key down Escape\n"
              "8 pause\n"
              "9 resume\n");
    CommandResult result = run(runner() + " --frames 10 --input " + dir.str() + "/input.txt --trace " + dir.str() +
                               "/trace.txt --data-dir " + dir.str() + "/data");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(withoutTicks(linesOf(dir.read("trace.txt"))),
              (std::vector<std::string>{"0 created", "0 view-created", "2 touch 0 down 100 700", "2 touch 1 down 200 0",
                                        "3 touch 0 up 100 700", "4 touch 2 down 300 10", "5 touch 1 up 200 0",
                                        "6 touch 2 move 310 12", "6 touch 2 up 310 12", "7 back ignored",
                                        "8 state paused", "9 state running"}));
}

TEST(HeadlessRunnerTest, FrameTimeDecidesTheTicks) {
    TempDir dir;
    CommandResult result = run(runner() + " --frames 6 --frame-time 0.008333334 --trace " + dir.str() + "/trace.txt" +
                               " --data-dir " + dir.str());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::string> ticks;
    for (const auto& line : linesOf(dir.read("trace.txt")))
        if (line.find(" tick ") != std::string::npos) ticks.push_back(line);
    EXPECT_EQ(ticks, (std::vector<std::string>{"1 tick 0", "2 tick 1", "3 tick 0", "4 tick 1", "5 tick 0"}));
}

TEST(HeadlessRunnerTest, RefusesToStartOnBadInputWithAClearMessage) {
    TempDir dir;
    dir.write("bad.txt", "1 back\n2 touch sideways 0 1 1\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {" --input " + dir.str() + "/bad.txt", "bad.txt:2: touch phase must be down, move, up or cancel"},
        {" --input " + dir.str() + "/missing.txt", "missing.txt: cannot open the input script"},
        {" --frames many", "bad value for --frames: 'many'"},
        {" --warp 9", "unknown option '--warp'"},
        {" --frames 5 --frame-time 1e30", "bad value for --frame-time: '1e30'"},
        {" --frames 5 --content " + dir.str() + "/missing", "missing: content folder not found; stopping"},
        {" --check-content " + dir.str() + "/missing", "missing: content folder not found; stopping"},
    };
    for (const Case& c : cases) {
        CommandResult result = run(runner() + c.arguments + " --data-dir " + dir.str());
        EXPECT_NE(result.exitCode, 0) << c.arguments;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

// A data folder on a read-only file system: the game runs, says once that
// progress cannot be saved, reads the preferences there and leaves the
// folder as it was.
TEST(HeadlessRunnerTest, AReadOnlyDataFolderRunsWithProgressKeptInMemory) {
    if (run("unshare -rm mount -t tmpfs none /mnt").exitCode != 0) GTEST_SKIP() << "no mount namespace to test in";
    TempDir dir;
    const std::string preferences = "skyfray-preferences 1\ni\tsounds\t0\nend\n";
    dir.write("data/preferences.txt", preferences);
    const std::string data = dir.str() + "/data";
    const std::string inside = "mount --bind " + data + " " + data + " && mount -o remount,bind,ro " + data + " && " +
                               SKYFRAY_BINARY + " --headless" + noMissions() + " --frames 30 --data-dir " + data +
                               " --state " + dir.str() + "/state.jsonl";
    CommandResult result = run("unshare -rm sh -c '" + inside + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string said = "progress cannot be saved";
    const size_t at = result.output.find(said);
    ASSERT_NE(at, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find(said, at + 1), std::string::npos) << "said once: " << result.output;
    EXPECT_NE(result.output.find("Read-only file system"), std::string::npos) << result.output;
    EXPECT_NE(dir.read("state.jsonl").find("\"sound\":false"), std::string::npos) << dir.read("state.jsonl");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"preferences.txt"});
    EXPECT_EQ(dir.read("data/preferences.txt"), preferences);
}

TEST(HeadlessRunnerTest, ScreenshotsAreReadablePicturesOfTheScreen) {
    TempDir dir;
    CommandResult result =
        run(runner() + " --frames 4 --size 160x90 --data-dir " + dir.str() + " --screenshot 1:" + dir.str() +
            "/first.png --screenshot 3:" + dir.str() + "/last.png --screenshot 9:" + dir.str() + "/late.png");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const char* name : {"first.png", "last.png"}) {
        Picture picture;
        ASSERT_TRUE(readPng(dir.str() + "/" + name, picture)) << name;
        EXPECT_EQ(picture.width, 160);
        EXPECT_EQ(picture.height, 90);
        Rgba corner = pixelAt(picture.pixels, 160, 0, 89);
        EXPECT_GT(corner.blue, corner.red) << name << ": the empty sky is blue";
        EXPECT_EQ(corner.alpha, 255);
    }
    EXPECT_NE(result.output.find("late.png: frame 9 is never drawn"), std::string::npos) << result.output;
}

// A picture that cannot be written is named with the reason; the run goes on
// (the other pictures are written) and ends as a failure.
TEST(HeadlessRunnerTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempDir dir;
    dir.write("folder/keep", "");
    struct Case {
        std::string path, message;
    };
    const Case cases[] = {
        {"/dev/full", "screenshot /dev/full: No space left on device"},
        {dir.str() + "/missing/shot.png", "missing/shot.png: no such folder"},
        {dir.str() + "/folder", "/folder: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::filesystem::remove(dir.path() / "good.png");
        CommandResult result = run(runner() + " --frames 3 --size 160x90 --data-dir " + dir.str() +
                                   " --screenshot 1:" + c.path + " --screenshot 2:" + dir.str() + "/good.png");
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        Picture picture;
        EXPECT_TRUE(readPng(dir.str() + "/good.png", picture)) << "the run goes on after the failed picture";
    }
}

TEST(DesktopWindowTest, WithoutADisplayItSaysSoAndNamesTheAlternatives) {
    TempDir dir;
    CommandResult result = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(SKYFRAY_BINARY) +
                               " --frames 1 --data-dir " + dir.str() + noMissions());
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
}

TEST(DesktopWindowTest, OpensAWindowUnderXvfb) {
    if (run("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    CommandResult result = run("xvfb-run -a -s '-screen 0 1600x900x24' " + std::string(SKYFRAY_BINARY) +
                               " --frames 30 --data-dir " + dir.str() + noMissions());
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// With no window manager a full-screen window keeps the size it opened at
// (85 % of the 1600x900 screen) while SDL reports the whole screen: the game
// must lay out and draw for the window it really has.
TEST(DesktopWindowTest, FullScreenWithoutAWindowManagerDrawsForTheRealWindow) {
    if (run("command -v xvfb-run").exitCode != 0) GTEST_SKIP() << "xvfb-run is not installed";
    TempDir dir;
    CommandResult result = run("xvfb-run -a -s '-screen 0 1600x900x24' " + std::string(SKYFRAY_BINARY) +
                               " --fullscreen --frames 30 --data-dir " + dir.str() + noMissions());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("drawing at 1360x765 for a layout of 1360x765"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("drawing at 1600x900"), std::string::npos) << result.output;
}

}  // namespace

namespace {

TEST(HeadlessRunnerTest, StateEveryFrameOnRequest) {
    TempDir dir;
    const CommandResult result =
        run(runner() + " --frames 3 --state-every 1 --state " + dir.str() + "/state.jsonl --data-dir " + dir.str());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::vector<std::string> lines = linesOf(dir.read("state.jsonl"));
    ASSERT_EQ(lines.size(), 4u);  // after frames 1, 2 and 3, and at the end
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].rfind("{\"frame\":" + std::to_string(i + 1) + ",", 0), 0u) << lines[i];
    }
    // The splash screen is still waiting, and offers nothing to tap.
    EXPECT_NE(lines[3].find("\"menu\":\"StartMenuMsg\",\"transition\":true,\"items\":[]"), std::string::npos)
        << lines[3];
}

}  // namespace
