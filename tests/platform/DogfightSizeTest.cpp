// A mission plays the same at every screen size: sizes scale the world, and
// no rule (a hit, an enemy's sight, a shot's reach) may be measured in the
// screen's pixels instead. The dogfight is the touchiest flight there is, so
// it is flown at a desktop's size, at half its scale, and at a phone's wider
// shape with the same scale, and the plane, its health and fuel and the
// targets left must agree on every frame. At these sizes the pictures are
// drawn at half and at the whole of their size; a scale such as 844x390's
// 1.32 rounds every picture and ground tile to whole screen pixels, which
// moves a close fight a little (FirstMissionFlightTest).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

constexpr int FRAMES = 1500;  // past the first raider shot down

struct Size {
    const char* size;
    float scale;  // world pixels per reference pixel
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.size; }

const Size REFERENCE = {"1280x720", 2};

std::vector<std::string> flyDogfight(const Size& size, const TempDir& dir) {
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0:quarantine_size_mb=8 ") + SKYFRAY_BINARY +
                                " --headless --content " + SKYFRAY_CONTENT_DIR + " --mission 0-1-3 --seed 1 --size " +
                                size.size + " --frames " + std::to_string(FRAMES) + " --input " + SKYFRAY_FIXTURES +
                                "/flights/0-1-3-dogfight.txt --state-every 1 --state " + dir.str() +
                                "/state.jsonl --data-dir " + dir.str();
    std::string output;
    EXPECT_EQ(runCommand(command, output), 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(dir.read("state.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The text of one field, from after its key to the next comma or the end of
// the object it opens.
std::string field(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    const size_t from = at + key.size() + 3;
    const size_t to = line[from] == '{' ? line.find('}', from) + 1 : line.find_first_of(",}", from);
    return line.substr(from, to - from);
}

// Where the plane is, in reference pixels.
float reference(const std::string& line, const char* key, float scale) {
    return std::stof(field(field(line, "player"), key)) / scale;
}

class DogfightSizeTest : public ::testing::TestWithParam<Size> {};

TEST_P(DogfightSizeTest, TheDogfightGoesTheSameAsOnTheDesktop) {
    const Size size = GetParam();
    TempDir desktopDir, otherDir;
    const std::vector<std::string> desktop = flyDogfight(REFERENCE, desktopDir);
    const std::vector<std::string> other = flyDogfight(size, otherDir);
    ASSERT_EQ(desktop.size(), static_cast<size_t>(FRAMES + 1));
    ASSERT_EQ(other.size(), desktop.size());
    for (size_t i = 0; i < desktop.size(); ++i) {
        const std::string& a = desktop[i];
        const std::string& b = other[i];
        SCOPED_TRACE("frame " + field(a, "frame"));
        for (const char* key : {"mode", "targets"}) ASSERT_EQ(field(a, key), field(b, key)) << key;
        const std::string planeA = field(a, "player"), planeB = field(b, "player");
        for (const char* key : {"hp", "fuel", "tyres"}) ASSERT_EQ(field(planeA, key), field(planeB, key)) << key;
        for (const char* key : {"x", "y"}) {
            const float wanted = reference(a, key, REFERENCE.scale), got = reference(b, key, size.scale);
            ASSERT_NEAR(got, wanted, 0.01f + 1e-4f * std::fabs(wanted)) << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DogfightSizeTest, ::testing::Values(Size{"640x360", 1}, Size{"1280x592", 2}),
                         [](const ::testing::TestParamInfo<Size>& info) { return std::string(info.param.size); });

}  // namespace
