/*
 * Feeds argument lists to the run option parser and checks both outcomes. An accepted list gives a
 * result whose fields hold the converted values, and a refused one gives an empty result and a
 * reason in the caller's error string. The tests share no state: each makes its own error string
 * and parses from scratch, so they can run in any order.
 */
#include "platform/common/RunOptions.h"

#include <gtest/gtest.h>

namespace {

using platform::parseRunOptions;

TEST(RunOptionsTest, ReadsEveryFlag) {
    std::string error;
    auto options = parseRunOptions({"--headless",    "--frames",
                                    "120",           "--frame-time",
                                    "0.5",           "--size",
                                    "2400x1080",     "--input",
                                    "in.txt",        "--seed",
                                    "4294967295",    "--data-dir",
                                    "/tmp/d",        "--content",
                                    "/tmp/c",        "--test-mode",
                                    "--trace",       "t.txt",
                                    "--dpi",         "400",
                                    "--safe-area",   "44,0,2312,1080",
                                    "--screenshot",  "0:a.png",
                                    "--screenshot",  "120:C:/shots/b.png",
                                    "--mission",     "2-3-12",
                                    "--state",       "s.jsonl",
                                    "--state-every", "1"},
                                   error);
    // Stops the test here on a refusal, since the lines below reach into the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->testMode);
    EXPECT_EQ(options->frames, 120);
    EXPECT_FLOAT_EQ(options->frameTime, 0.5f);
    EXPECT_EQ(options->width, 2400);
    EXPECT_EQ(options->height, 1080);
    EXPECT_EQ(options->inputFile, "in.txt");
    // The largest value 32 unsigned bits hold, so a parser going through a signed int would fail
    // here.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_EQ(options->contentDir, "/tmp/c");
    EXPECT_EQ(options->traceFile, "t.txt");
    EXPECT_FLOAT_EQ(*options->dotsPerInch, 400);
    // The four numbers are x, y, width and height: "44,0,2312,1080" starts at x 44 and is 2312
    // wide, not ending at x 2312.
    EXPECT_FLOAT_EQ(options->safeArea->x, 44);
    EXPECT_FLOAT_EQ(options->safeArea->width, 2312);
    EXPECT_EQ(options->mission, "2-3-12");
    EXPECT_EQ(options->stateFile, "s.jsonl");
    EXPECT_EQ(options->stateEvery, 1);
    ASSERT_EQ(options->screenshots.size(), 2u);
    EXPECT_EQ(options->screenshots[0].frame, 0);
    EXPECT_EQ(options->screenshots[0].path, "a.png");
    EXPECT_EQ(options->screenshots[1].frame, 120);
    // Only the first colon separates frame from path: "120:C:/shots/b.png" gives frame 120 and
    // keeps the drive's colon in the path.
    EXPECT_EQ(options->screenshots[1].path, "C:/shots/b.png");
}

TEST(RunOptionsTest, DefaultsWithoutFlags) {
    std::string error;
    auto options = parseRunOptions({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_FALSE(options->frames);
    EXPECT_FLOAT_EQ(options->frameTime, 1.0f / 60);
    EXPECT_FALSE(options->seed);
    EXPECT_EQ(options->stateEvery, 60);
}

TEST(RunOptionsTest, RejectsBadArgumentsWithAReason) {
    // Each row is a complete argument list, refused for what it holds or lacks. Some mark a limit:
    // a frame time of 0.5 is accepted in the first test while 0.51 is refused here, and a state
    // interval of 1 passes while 0 does not.
    const std::vector<std::vector<std::string>> bad = {
        {"--frobnicate"},
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--frame-time", "0"},
        {"--frame-time", "nan"},
        {"--seed", "-3"},
        {"--safe-area", "1,2,3"},
        {"--dpi", "inf"},
        {"--input", ""},
        {"--mission", "1-1"},
        {"--mission", "0-0-1"},
        {"--mission", "1-1-1-1"},
        {"--mission", "0-101-1"},
        {"--mission", "-1-1-1"},
        {"--state", ""},
        {"--state-every", "0"},
        {"--state-every", "x"},
        {"--frame-time", "1e30"},
        {"--frame-time", "0.51"},
        {"--screenshot", "a.png"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "-1:a.png"},
        {"--screenshot", "3:"},
    };
    for (const auto& arguments : bad) {
        // A fresh string for each row, so that a reason left by an earlier row cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(parseRunOptions(arguments, error)) << arguments[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(RunOptionsTest, CheckContentTakesItsFolderOnlyWhenOneFollows) {
    struct Case {
        std::vector<std::string> arguments;
        std::string folder;
        bool headless;
    };
    // The third row is the one that matters: an argument that is itself a flag is not swallowed as
    // the folder, so the folder stays empty and --headless still takes effect.
    const Case cases[] = {
        {{"--check-content"}, "", false},
        {{"--check-content", "/tmp/c"}, "/tmp/c", false},
        {{"--check-content", "--headless"}, "", true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto options = parseRunOptions(c.arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->checkContent);
        EXPECT_EQ(options->checkContentDir, c.folder);
        EXPECT_EQ(options->headless, c.headless);
    }
    std::string error;
    // Unlike --check-content, --gallery cannot do without its value: alone it is refused, and with
    // one the value becomes the gallery file.
    EXPECT_FALSE(parseRunOptions({"--gallery"}, error));
    EXPECT_EQ(parseRunOptions({"--gallery", "out.png"}, error)->galleryFile, "out.png");
}

TEST(RunOptionsTest, UsageListsTheFlags) {
    std::string usage = platform::runOptionsUsage();
    for (const char* flag :
         {"--headless", "--frames", "--input", "--seed", "--data-dir", "--content", "--size", "--screenshot"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
