// The parts of the browser host that need no browser: stored preference
// values, the page address's options, key names, the motion sensor's frame
// and the frame timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/web/FrameTimer.h"
#include "platform/web/KeyNames.h"
#include "platform/web/MotionFrame.h"
#include "platform/web/PageQuery.h"
#include "platform/web/RenderScale.h"
#include "platform/web/StoredValue.h"

using namespace platform;

TEST(WebStoredValueTest, ValuesComeBackAsTheyWereStored) {
    std::string problem;
    // The smallest int32 is written as a subtraction because 2147483648 does not fit an int, so a
    // minus sign in front of it would act on a wider type.
    auto number = StoredValue::decode(StoredValue::encode(int32_t{-2147483647 - 1}), problem);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->type, StoredValue::Type::Int);
    EXPECT_EQ(number->intValue, -2147483647 - 1);

    // The comparison is exact, so the stored text must carry enough digits to give back the same
    // float: with six significant digits 123456.79 would return as 123457.
    for (float value : {0.1f, -3.25e-7f, 123456.79f}) {
        auto decoded = StoredValue::decode(StoredValue::encode(value), problem);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->type, StoredValue::Type::Float);
        EXPECT_EQ(decoded->floatValue, value);
    }
    // An empty string is a value of its own, not a damaged item, and a colon or line break inside
    // the text must not be taken for the mark after the type letter.
    for (const std::string& text : {std::string(), std::string("1.1.11"), std::string("a:b\nc")}) {
        auto decoded = StoredValue::decode(StoredValue::encodeString(text), problem);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->type, StoredValue::Type::String);
        EXPECT_EQ(decoded->stringValue, text);
    }
}

TEST(WebStoredValueTest, DamagedItemsAreRefusedWithAReason) {
    // A number must fill the whole rest of the item: "i: 3" has a leading space, "f:1x" a tail,
    // and 99999999999 is beyond int32. "nan" and "inf" are refused although the C library's float
    // parser reads them.
    for (const char* text :
         {"", "7", "x:1", "i:", "i:1.5", "i: 3", "f: 1", "i:99999999999", "f:", "f:nan", "f:inf", "f:1x"}) {
        // Made anew for each item, so a reason found below was written by this call and not left
        // by the one before.
        std::string problem;
        EXPECT_FALSE(StoredValue::decode(text, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
    }
}

TEST(WebPageQueryTest, TheAddressPicksMissionSeedAndTestMode) {
    std::vector<std::string> logged;
    auto log = [&logged](std::string_view line) { logged.emplace_back(line); };

    // 4294967295 is the largest 32-bit unsigned seed, which a signed parse would refuse. "test"
    // stands without a value, unlike "mission", which needs one.
    RunOptions all = parsePageQuery("?mission=0-1-1&seed=4294967295&test", log);
    EXPECT_EQ(all.mission, "0-1-1");
    ASSERT_TRUE(all.seed);
    EXPECT_EQ(*all.seed, 4294967295u);
    EXPECT_TRUE(all.testMode);
    EXPECT_TRUE(logged.empty());

    // Both spellings of the escaped hyphen count, since hex digits may be of either case, and the
    // value is decoded before the mission name is checked.
    EXPECT_EQ(parsePageQuery("?mission=0%2D2%2d3", log).mission, "0-2-3");
    RunOptions none = parsePageQuery("", log);
    EXPECT_TRUE(none.mission.empty());
    EXPECT_FALSE(none.testMode);
    EXPECT_TRUE(logged.empty());
}

TEST(WebPageQueryTest, BadOptionsAreLoggedAndLeftOut) {
    struct Case {
        const char* query;
        const char* logMentions;
    };
    // In the %00 cases a parser that stops at a NUL would see a good "0-1-1" or 7, so the decoded
    // value must be judged at its full length. The log has to quote such an option still escaped,
    // as it stood in the address.
    const Case cases[] = {
        {"?mission=1-0-1", "mission=1-0-1"},  // pages count from 1
        {"?mission=../../x", "mission"},
        {"?mission", "needs a value"},
        {"?seed=-1", "seed=-1"},
        {"?frames=10", "unknown option \"frames\""},
        {"?data-dir=/tmp", "unknown option"},
        {"?mission=0-1-1%00", "mission=0-1-1%00"},  // a NUL ends nothing
        {"?mission=0-1%001", "mission=0-1%001"},
        {"?seed=7%00", "seed=7%00"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> logged;
        RunOptions options = parsePageQuery(c.query, [&logged](std::string_view line) { logged.emplace_back(line); });
        EXPECT_TRUE(options.mission.empty()) << c.query;
        EXPECT_FALSE(options.seed) << c.query;
        // Exactly one line per bad option; the assertion also guards the logged[0] reads below,
        // and its failure ends the whole test, not just this case.
        ASSERT_EQ(logged.size(), 1u) << c.query;
        EXPECT_NE(logged[0].find(c.logMentions), std::string::npos) << logged[0];
        EXPECT_EQ(logged[0].find('\0'), std::string::npos) << "a log line shows no NUL";
    }
    // A good option beside a bad one still counts.
    RunOptions mixed = parsePageQuery("?bogus&mission=0-1-2", [](std::string_view) {});
    EXPECT_EQ(mixed.mission, "0-1-2");
}

TEST(WebPageQueryTest, EscapesAreDecodedAndBrokenOnesKept) {
    // A plus sign and %20 both become a space.
    EXPECT_EQ(decodeQueryComponent("a+b%20c"), "a b c");
    EXPECT_EQ(decodeQueryComponent("100%"), "100%");
    // "%zz" has no hex digits and "%4" only one before the text ends, so both pass through
    // unchanged instead of being dropped.
    EXPECT_EQ(decodeQueryComponent("%zz%4"), "%zz%4");
}

TEST(WebKeyNamesTest, BrowserKeysGetTheDesktopNames) {
    struct Case {
        const char* key;
        const char* code;
        const char* name;
    };
    // The name comes from the key for letters, so case does not matter, but the two Control keys
    // differ only in their code. A key without a name here, such as F5 or "é", gives an empty
    // string.
    const Case cases[] = {
        {" ", "Space", "Space"},
        {"b", "KeyB", "B"},
        {"B", "KeyB", "B"},
        {"z", "KeyY", "Z"},  // letters follow the layout, as on the desktop
        {"Control", "ControlLeft", "Left Ctrl"},
        {"Control", "ControlRight", "Right Ctrl"},
        {"ArrowUp", "ArrowUp", "Up"},
        {"PageDown", "PageDown", "PageDown"},
        {"Escape", "Escape", "Escape"},
        {"GoBack", "", "AC Back"},
        {"BrowserBack", "BrowserBack", "AC Back"},
        {"F5", "F5", ""},
        {"é", "Digit2", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(keyNameOf(c.key, c.code), c.name) << c.code;
    // The question is put with the name from keyNameOf, not the browser's key. Space and PageUp
    // would otherwise scroll the page; an unnamed key such as F5 stays with the browser, because
    // the empty name answers false.
    EXPECT_TRUE(keyTakenFromPage("Space"));
    EXPECT_TRUE(keyTakenFromPage("PageUp"));
    EXPECT_FALSE(keyTakenFromPage("Escape"));
    EXPECT_FALSE(keyTakenFromPage(""));
}

TEST(WebMotionFrameTest, EveryScreenOrientationReadsLikeTheLandscapePhone) {
    constexpr double G = 9.80665;
    struct Case {
        const char* held;
        double x, y, z;
        int screenAngle;
        float gameX, gameY, gameZ;
    };
    // The result is in units of G with the sign turned: lying flat, z = 9.80665 becomes -1. At
    // angle 90 the game's x is -x / G, at 270 it is x / G, and at 0 it is -y / G, so an upright
    // device gives (-1, 0, 0) in each landscape. The angles -90 and 270 mean the same turn.
    const Case cases[] = {
        {"flat, face up", 0, 0, G, 90, 0, 0, -1},
        {"flat, face up, other landscape", 0, 0, G, 270, 0, 0, -1},
        {"upright, top to the left", G, 0, 0, 90, -1, 0, 0},
        {"upright, top to the right", -G, 0, 0, 270, -1, 0, 0},
        {"upright, top to the right (iOS angle)", -G, 0, 0, -90, -1, 0, 0},
        {"tablet upright in its own landscape", 0, G, 0, 0, -1, 0, 0},
        {"top to the left, right edge lowered", 0, G, 0, 90, 0, -1, 0},
        {"top to the right, right edge lowered", 0, -G, 0, 270, 0, -1, 0},
    };
    for (const Case& c : cases) {
        const Acceleration game = gameAccelerationOf(c.x, c.y, c.z, c.screenAngle);
        EXPECT_NEAR(game.x, c.gameX, 1e-5) << c.held;
        EXPECT_NEAR(game.y, c.gameY, 1e-5) << c.held;
        EXPECT_NEAR(game.z, c.gameZ, 1e-5) << c.held;
    }
}

TEST(WebFrameTimerTest, PercentilesByNearestRank) {
    // With no samples the answer is 0, so no rank is looked up in an empty list.
    EXPECT_EQ(FrameTimer::percentile({}, 0.5), 0);
    // The rank is p times the count, rounded up: 0.5 * 3 = 1.5 gives the second smallest, 2. The
    // samples come unsorted, here and in the falling list below, so the function has to order them
    // itself.
    EXPECT_EQ(FrameTimer::percentile({3, 1, 2}, 0.5), 2);
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(FrameTimer::percentile(hundred, 0.5), 50);
    EXPECT_EQ(FrameTimer::percentile(hundred, 0.95), 95);
    // Rank 100 of 100 is the last sample; the top percentile must not reach past the end.
    EXPECT_EQ(FrameTimer::percentile(hundred, 1.0), 100);
}

TEST(WebFrameTimerTest, KeepsTheLatestFramesOnly) {
    FrameTimer timer(3);
    // The first argument is the work time and the second the interval, here ten times as long.
    // What stays is work 1, 2, 3 and intervals 10, 20, 30, hence the maximum 3 and the median 20;
    // a kept first frame would make the maximum 100.
    for (double ms : {100.0, 1.0, 2.0, 3.0}) timer.add(ms, ms * 10);  // the 100 falls out
    const std::string stats = timer.statsJson();
    EXPECT_NE(stats.find("\"count\":3"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"workMaxMs\":3.000"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\"intervalMedianMs\":20.000"), std::string::npos) << stats;
    timer.clear();
    EXPECT_NE(timer.statsJson().find("\"count\":0"), std::string::npos);
}

TEST(WebRenderScaleTest, PhonesDrawAtMostTwoDevicePixelsPerCssPixel) {
    struct Case {
        double ratio;
        bool phone;
        double layout;
    };
    // The limit of 2 holds for phones only, and it never raises a lower ratio: 1.5 stays 1.5, and
    // a desktop keeps its 3.
    const Case cases[] = {{3, true, 2}, {2.625, true, 2}, {2, true, 2}, {1.5, true, 1.5}, {3, false, 3}, {1, false, 1}};
    for (const Case& c : cases) {
        RenderScale scale(c.ratio, c.phone);
        EXPECT_DOUBLE_EQ(scale.layoutRatio(), c.layout) << c.ratio;
        EXPECT_DOUBLE_EQ(scale.canvasRatio(c.ratio), c.layout) << c.ratio;
    }
}

TEST(WebRenderScaleTest, FramesThatKeepComingLateLowerTheScaleAStepAtATime) {
    RenderScale scale(3, true);
    const double late = 30, onTime = 1000.0 / 60;
    // Now and then a late frame (a mission loading, a tab switch) changes nothing.
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(scale.frame(i % 4 == 0 ? late : onTime));
    EXPECT_DOUBLE_EQ(scale.canvasRatio(3), 2);

    // The loop counts the calls that returned false; the call that lowered the scale ends it
    // uncounted, hence the + 1 below.
    int frames = 0;
    while (!scale.frame(late)) ++frames;
    // The window held 30 late frames of 120: 40 more late ones, pushing out
    // 40 frames of which 10 were late, make 60.
    EXPECT_EQ(frames + 1, 40);
    EXPECT_DOUBLE_EQ(scale.canvasRatio(3), 1.5);
    // Each step multiplies the ratio by 0.75: 1.5 gives 1.125, and the next would be 0.84375 but
    // is held at 1. Ten windows of late frames leave ample room for a third step, were one
    // allowed.
    std::vector<double> steps;
    for (int i = 0; i < 10 * RenderScale::WINDOW; ++i)
        if (scale.frame(late)) steps.push_back(scale.canvasRatio(3));
    ASSERT_EQ(steps.size(), 2u) << "down to one device pixel per CSS pixel, no further";
    EXPECT_DOUBLE_EQ(steps[0], 1.125);
    EXPECT_DOUBLE_EQ(steps[1], 1);

    // A picture that starts at 1 has nothing to give up, so frame() keeps returning false however
    // late the frames are.
    RenderScale plain(1, false);
    for (int i = 0; i < 10 * RenderScale::WINDOW; ++i) EXPECT_FALSE(plain.frame(late));
    EXPECT_DOUBLE_EQ(plain.canvasRatio(1), 1);
}

TEST(WebRenderScaleTest, ThePlayersPictureSettingHoldsAndBalancedStartsAgainFromTheTop) {
    struct Case {
        RenderDetail detail;
        double ratio;
        bool phone;
        double canvas;
    };
    // Sharp takes the full device ratio even on a phone, Balanced keeps the phone limit of 2, and
    // Fast draws at 1 or at the device ratio if that is lower, as with 0.75.
    const Case cases[] = {
        {RenderDetail::Sharp, 3, true, 3},       {RenderDetail::Balanced, 3, true, 2}, {RenderDetail::Fast, 3, true, 1},
        {RenderDetail::Fast, 0.75, false, 0.75}, {RenderDetail::Sharp, 2, false, 2},
    };
    const double late = 30;
    for (const Case& c : cases) {
        RenderScale scale(c.ratio, c.phone);
        scale.setDetail(c.detail);
        EXPECT_DOUBLE_EQ(scale.canvasRatio(c.ratio), c.canvas) << int(c.detail) << " at " << c.ratio;
        // Only a balanced picture drops by itself.
        bool dropped = false;
        // frame() stands first so that it still runs once dropped is true; the other way round,
        // the short circuit would stop feeding frames.
        for (int i = 0; i < 2 * RenderScale::WINDOW; ++i) dropped = scale.frame(late) || dropped;
        EXPECT_EQ(dropped, c.detail == RenderDetail::Balanced && c.canvas > 1) << int(c.detail) << " at " << c.ratio;
    }
    RenderScale scale(3, true);
    for (int i = 0; i < RenderScale::WINDOW; ++i) scale.frame(late);
    // Without a real drop to 1.5 first, the final check for 2 would pass and prove nothing.
    ASSERT_DOUBLE_EQ(scale.canvasRatio(3), 1.5);
    scale.setDetail(RenderDetail::Fast);
    scale.setDetail(RenderDetail::Balanced);
    EXPECT_DOUBLE_EQ(scale.canvasRatio(3), 2);
}
