/*
 * Checks that events are appended to the log as one JSON line each, that special characters are
 * escaped, and that repeated write failures reach the callback as a single message.
 */
#include "platform/common/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/TempDir.h"

using platform::AnalyticsLog;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(AnalyticsLogTest, EventsAreAppendedAsJsonLines) {
    TempDir dir;
    AnalyticsLog analytics(dir.str() + "/profile", nullptr);
    analytics.logEvent("startMission", {{"level", "1-1-1"}});
    analytics.logEvent("completedMission", {{"level", "1-1-1"}, {"stars", "3"}});
    EXPECT_EQ(readAll(analytics.path()),
              "{\"event\":\"startMission\",\"level\":\"1-1-1\"}\n"
              "{\"event\":\"completedMission\",\"level\":\"1-1-1\",\"stars\":\"3\"}\n");
}

TEST(AnalyticsLogTest, TextIsEscaped) {
    EXPECT_EQ(AnalyticsLog::jsonLine("a\"b", {{"k\\", std::string("x\n\x01", 3)}}),
              "{\"event\":\"a\\\"b\",\"k\\\\\":\"x\\n\\u0001\"}\n");
}

TEST(AnalyticsLogTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    TempDir dir;
    // A plain file at the folder's path stops the log even when the tests run as root, whom
    // permission bits would not stop.
    std::ofstream(dir.str() + "/blocker") << "a file where the folder should be";
    std::vector<std::string> lines;
    AnalyticsLog analytics(dir.str() + "/blocker", [&](const std::string& line) { lines.push_back(line); });
    analytics.logEvent("startMission", {});
    analytics.logEvent("failedMission", {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("analytics.log"), std::string::npos);
}
