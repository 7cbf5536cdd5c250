#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/graphics/ImageCodec.h"
#include "support/GlPainterContext.h"
#include "support/TempDir.h"

// Pictures of a fixture mission from the headless runner, compared with the
// golden images: the view as a player sees it, at a 16:9 screen and at a wide
// phone's. The runner is told not to look for leaks: the leak checker's slow
// stack walk deadlocks in the software GL's shader compiler, and the runner's
// own tests check for leaks already.

namespace {

namespace fs = std::filesystem;

struct Scene {
    const char* name;
    const char* size;
    int control;  // 0 tilt, 1 joystick
    const char* input;
    int frame;
};

const Scene SCENES[] = {
    {"view_home_base_1280x720", "1280x720", 0, "", 60},
    // A tap along the top edge (test build) puts the plane over the boat.
    {"view_sea_ship_1280x720", "1280x720", 0, "30 touch down 0 700 20\n31 touch up 0 700 20\n", 130},
    {"view_joystick_2400x1080", "2400x1080", 1, "", 60},
    {"view_climb_2400x1080", "2400x1080", 0, "250 tilt -0.5 0\n420 tilt 0 0\n", 480},
};

// The software GL draws the same picture bit for bit run after run, so the
// comparison is tight: a channel may be off by a few steps on at most a few
// pixels. The fuel needle left out, or the objects moved by 3 px, is far
// beyond that.
constexpr int VIEW_TOLERANCE = 4;
constexpr int VIEW_OUTLIERS = 16;

class ViewScreenshotTest : public testing::TestWithParam<Scene> {};

TEST_P(ViewScreenshotTest, MatchesTheGoldenImage) {
    const Scene& scene = GetParam();
    TempDir dir;
    fs::copy(SKYFRAY_CONTENT_DIR, dir.path() / "content", fs::copy_options::recursive);
    fs::copy_file(fs::path(SKYFRAY_FIXTURES) / "view" / "1-1-1.xml", dir.path() / "content/mission/0/1-1-1.xml",
                  fs::copy_options::overwrite_existing);
    // A pilot who has flown before: the first flight's lessons stay away.
    dir.write("data/preferences.txt", "skyfray-preferences 1\ni\tcontrol\t" + std::to_string(scene.control) +
                                          "\ni\tlearnt_take_off\t1\ni\tlearnt_landing\t1\nend\n");
    dir.write("input.txt", scene.input);
    const std::string shot = (dir.path() / "shot.png").string();
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " + std::string(SKYFRAY_BINARY) +
                                " --headless --test-mode --mission 0-1-1 --seed 7 --size " + scene.size +
                                " --content " + dir.str() + "/content --data-dir " + dir.str() + "/data --input " +
                                dir.str() + "/input.txt --frames " + std::to_string(scene.frame + 1) +
                                " --screenshot " + std::to_string(scene.frame) + ":" + shot + " > " + dir.str() +
                                "/log.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << dir.read("log.txt");
    std::ifstream file(shot, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ImageCodec::Image image = ImageCodec::decode(bytes);
    ASSERT_TRUE(image.ok()) << image.error;
    // The test build's status line counts draw calls, which any change to
    // the batching moves: its corner is not compared (the golden still shows
    // it as the game drew it).
    const int w = image.width, h = image.height;
    const PictureRegion statusLine{0, 0, w / 4, h / 16};
    EXPECT_EQ(compareWithGolden(scene.name, w, h, image.pixels, VIEW_TOLERANCE, VIEW_OUTLIERS, statusLine), "");
}

INSTANTIATE_TEST_SUITE_P(Golden, ViewScreenshotTest, testing::ValuesIn(SCENES),
                         [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
