// A player's way through the screens, as the headless runner plays it: the
// script grows one tap at a time, each found among the items of the state
// line once the screen has come to rest, and every run replays the script
// from the start (the runs repeat exactly with a fixed seed).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Item {
    int x = 0, y = 0, w = 0, h = 0;
    std::string msg, text;
};

// One state line, as far as the screens go.
struct State {
    int frame = 0;
    std::string mode, menu;
    bool transition = true;
    std::vector<Item> items;
};

std::string field(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\":");
    if (at == std::string::npos) return "";
    size_t start = at + key.size() + 3;
    if (line[start] == '"') {
        const size_t end = line.find('"', start + 1);
        return line.substr(start + 1, end - start - 1);
    }
    size_t end = line.find_first_of(",}", start);
    return line.substr(start, end - start);
}

State parse(const std::string& line) {
    State s;
    s.frame = std::atoi(field(line, "frame").c_str());
    s.mode = field(line, "mode");
    s.menu = field(line, "menu");
    s.transition = field(line, "transition") == "true";
    size_t at = line.find("\"items\":[");
    const size_t end = line.find("]", line.find("\"items\":["));
    while (at != std::string::npos) {
        at = line.find("{\"rect\":[", at + 1);
        if (at == std::string::npos || at > line.find("\"drawCalls\"")) break;
        Item item;
        std::sscanf(line.c_str() + at, "{\"rect\":[%d,%d,%d,%d]", &item.x, &item.y, &item.w, &item.h);
        const std::string rest = line.substr(at, line.find('}', at) - at + 1);
        item.msg = field(rest, "msg");
        item.text = field(rest, "text");
        s.items.push_back(item);
    }
    (void)end;
    return s;
}

// A campaign page of two missions without targets: a stop with the brake on
// the home base completes them.
const char* const MISSION =
    "<mission sky=\"day\">\n<brief>Shakedown flight</brief>\n<scene>home_base</scene>\n<scene>open_sea</scene>\n"
    "<object x=\"base+140\" player=\"1\">airplane/hellcat</object>\n</mission>\n";
const char* const CAMPAIGN =
    "<campaign>\n<page>\n<mission x=\"0.2\" y=\"0.6\"/>\n<mission x=\"0.4\" y=\"0.45\"/>\n</page>\n</campaign>\n";

class Player {
public:
    // Flies the small campaign above, or with `realCampaign` the game's own.
    Player(const std::string& size, const std::string& pictures, bool realCampaign = false)
        : m_size(size), m_pictures(pictures) {
        fs::copy(SKYFRAY_CONTENT_DIR, m_dir.path() / "content", fs::copy_options::recursive);
        if (!realCampaign) {
            m_dir.write("content/mission/0/1.xml", CAMPAIGN);
            m_dir.write("content/mission/0/1-1-1.xml", MISSION);
            m_dir.write("content/mission/0/1-1-2.xml", MISSION);
        }
        fs::create_directories(m_dir.path() / "data");
    }

    // The preference file every run starts from (else none: a fresh profile).
    void startFrom(const std::string& preferences) { m_preferences = preferences; }

    // Runs the script until `name` is on show and at rest, within `frames`.
    bool waitFor(const std::string& name, int frames = 400) {
        if (!waitUntil([&](const State& s) { return s.menu == name && !s.transition; }, frames)) return false;
        m_screens.push_back(name);
        return true;
    }
    // Looks a little way ahead first, then further: every look replays the
    // whole script.
    bool waitUntil(const std::function<bool(const State&)>& reached, int frames = 400) {
        for (int ahead = std::min(60, frames);; ahead = std::min(3 * ahead, frames)) {
            for (const State& s : run(m_frame + ahead)) {
                if (s.frame <= m_frame || !reached(s)) continue;
                m_frame = s.frame;
                m_state = s;
                return true;
            }
            if (ahead == frames) return false;
        }
    }
    // Taps the item found, on the next frame.
    bool tap(const std::function<bool(const Item&)>& which) {
        for (const Item& item : m_state.items) {
            if (!which(item)) continue;
            const int x = item.x + item.w / 2, y = item.y + item.h / 2;
            add(std::to_string(m_frame) + " touch down 0 " + std::to_string(x) + " " + std::to_string(y));
            add(std::to_string(m_frame + 1) + " touch up 0 " + std::to_string(x) + " " + std::to_string(y));
            m_frame += 2;
            return true;
        }
        return false;
    }
    bool tapMsg(const std::string& msg) {
        return tap([&](const Item& i) { return i.msg == msg; });
    }
    void event(int after, const std::string& what) { add(std::to_string(m_frame + after) + " " + what); }
    void wait(int frames) { m_frame += frames; }
    void shoot(const std::string& name, int after = 0) {
        m_shots.push_back(std::to_string(m_frame + after) + ":" + m_pictures + "/" + name + "-" + m_size + ".png");
    }
    // The whole script once more, with the screenshots; the exit code.
    int finish(int frames) {
        std::string shots;
        for (const std::string& shot : m_shots) shots += " --screenshot " + shot;
        m_exitCode = -1;
        run(m_frame + frames, shots);
        return m_exitCode;
    }

    const State& state() const { return m_state; }
    const std::vector<std::string>& screens() const { return m_screens; }
    std::string log() { return m_dir.read("log.txt"); }

private:
    void add(const std::string& line) { m_script += line + "\n"; }
    std::vector<State> run(int frames, const std::string& extra = "") {
        m_dir.write("input.txt", m_script);
        const std::string d = m_dir.str();
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen " +
                                    std::string(SKYFRAY_BINARY) + " --headless --seed 5 --frame-time 0.05 --size " +
                                    m_size + " --content " + d + "/content --data-dir " + d + "/data --input " + d +
                                    "/input.txt --frames " + std::to_string(frames) + " --state " + d +
                                    "/state.jsonl --state-every 1" + extra + " > " + d + "/log.txt 2>&1";
        fs::remove_all(m_dir.path() / "data");
        fs::create_directories(m_dir.path() / "data");
        if (!m_preferences.empty()) m_dir.write("data/preferences.txt", m_preferences);
        const int status = std::system(command.c_str());
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::vector<State> states;
        std::ifstream in(m_dir.path() / "state.jsonl");
        for (std::string line; std::getline(in, line);) states.push_back(parse(line));
        return states;
    }

    TempDir m_dir;
    std::string m_size, m_pictures, m_script, m_preferences;
    std::vector<std::string> m_shots, m_screens;
    int m_frame = 0;
    int m_exitCode = -1;
    State m_state;
};

std::string picturesFolder(const TempDir& dir) {
    const char* wanted = std::getenv("SKYFRAY_PICTURES");
    const std::string folder = wanted ? wanted : dir.str();
    fs::create_directories(folder);
    return folder;
}

class ScreensRunTest : public testing::TestWithParam<const char*> {};

TEST_P(ScreensRunTest, APlayerTapsThroughEveryScreenToTheExit) {
    TempDir pictures;
    Player p(GetParam(), picturesFolder(pictures));
    const int w = std::atoi(GetParam());

    ASSERT_TRUE(p.waitUntil([](const State& s) { return s.menu == "StartMenuMsg"; }, 10)) << p.log();
    p.shoot("01-splash", 10);
    ASSERT_TRUE(p.waitFor("MainMenuMsg")) << p.log();
    p.shoot("02-main");
    // The sound switch: the only item that rebuilds the main menu.
    ASSERT_TRUE(p.tapMsg("MainMenuMsg"));
    ASSERT_TRUE(p.waitFor("MainMenuMsg"));
    p.shoot("03-sound-off");
    ASSERT_TRUE(p.tapMsg("CampaignMenuMsg"));
    ASSERT_TRUE(p.waitFor("CampaignMenuMsg"));
    p.shoot("04-map");
    // The first mission's flag (the back button leads to the main menu).
    ASSERT_TRUE(p.tapMsg("MethodMenuMsg"));
    p.shoot("05-loading", 4);
    ASSERT_TRUE(p.waitFor("HelpMenuMsg")) << "the first start shows help";
    p.shoot("06-help");
    p.event(0, "back");
    p.wait(1);
    ASSERT_TRUE(p.waitFor("GameMenuMsg"));
    p.shoot("07-preflight");
    ASSERT_TRUE(p.tapMsg("MethodMenuMsg"));  // play
    ASSERT_TRUE(p.waitUntil([](const State& s) { return s.mode == "Play" && !s.transition; }));
    // A short flight: full throttle and the nose up.
    p.event(0, "key down Up");
    p.event(40, "key up Up");
    p.wait(45);
    p.shoot("08-flight");
    p.event(0, "back");
    p.wait(1);
    ASSERT_TRUE(p.waitFor("GameMenuMsg"));
    EXPECT_EQ(p.state().mode, "Paused");
    p.shoot("09-pause");
    // Restart: the leftmost of the two messages that run callbacks (the other is play).
    int restartX = 1 << 30;
    for (const Item& item : p.state().items)
        if (item.msg == "MethodMenuMsg") restartX = std::min(restartX, item.x);
    ASSERT_TRUE(p.tap([&](const Item& i) { return i.msg == "MethodMenuMsg" && i.x == restartX; }));
    ASSERT_TRUE(p.waitFor("GameMenuMsg"));
    p.shoot("10-restarted");
    ASSERT_TRUE(p.tapMsg("MethodMenuMsg"));
    ASSERT_TRUE(p.waitUntil([](const State& s) { return s.mode == "Play"; }));
    // Braking to a stop on the home base completes a mission without targets.
    p.event(0, "key down S");
    ASSERT_TRUE(
        p.waitUntil([](const State& s) { return s.mode == "Completed" && s.menu == "GameMenuMsg" && !s.transition; }));
    p.event(0, "key up S");
    p.wait(10);  // the stars burst
    p.shoot("11-completed");
    // Every mission of the page is done: the note says so once, and goes when
    // tapped. On a wide screen it still leaves the result's title in view.
    const int h = std::atoi(std::strchr(GetParam(), 'x') + 1);
    for (const Item& item : p.state().items) {
        if (item.msg != "GameMenuMsg" || item.text.empty()) continue;
        EXPECT_LE(item.h, h * 6 / 10) << item.text;
    }
    ASSERT_TRUE(p.tap([](const Item& i) { return i.msg == "GameMenuMsg" && !i.text.empty(); }));
    ASSERT_TRUE(p.waitFor("GameMenuMsg"));
    for (const Item& item : p.state().items) EXPECT_TRUE(item.text.empty()) << item.text;
    ASSERT_TRUE(p.tapMsg("CampaignMenuMsg"));
    ASSERT_TRUE(p.waitFor("CampaignMenuMsg"));
    int flags = 0;
    for (const Item& item : p.state().items) flags += item.msg == "MethodMenuMsg";
    EXPECT_EQ(flags, 2) << "the next mission is revealed";
    p.shoot("12-map-next");
    p.event(0, "back");
    p.wait(1);
    ASSERT_TRUE(p.waitFor("MainMenuMsg"));
    p.event(0, "back");
    p.wait(1);
    // The exit question: yes is the last item that runs callbacks (above the about button).
    ASSERT_TRUE(p.waitUntil([](const State& s) { return s.menu == "MethodMenuMsg" && !s.transition; }));
    p.wait(25);  // the question comes in
    p.shoot("13-exit");
    const Item* yes = nullptr;
    for (const Item& item : p.state().items)
        if (item.msg == "MethodMenuMsg") yes = &item;
    ASSERT_NE(yes, nullptr);
    EXPECT_LT(yes->x + yes->w, w / 2);
    const Item chosen = *yes;
    ASSERT_TRUE(p.tap([&](const Item& i) { return i.x == chosen.x && i.y == chosen.y && i.msg == chosen.msg; }));
    p.shoot("14-end", 8);

    // The whole way once more, with the pictures: the game closes by itself.
    EXPECT_EQ(p.finish(200), 0) << p.log();
    const std::vector<std::string> expected = {"MainMenuMsg",     "MainMenuMsg", "CampaignMenuMsg", "HelpMenuMsg",
                                               "GameMenuMsg",     "GameMenuMsg", "GameMenuMsg",     "GameMenuMsg",
                                               "CampaignMenuMsg", "MainMenuMsg"};
    EXPECT_EQ(p.screens(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreensRunTest, testing::Values("1280x720", "2400x1080"));

// Every mission of the campaign flown with all three stars, help seen.
std::string everyPageOpen() {
    std::string text = "skyfray-preferences 1\n";
    for (int page = 0; page < 3; ++page)
        for (int m = 0; m < 7; ++m) text += "i\tstatus__0_" + std::to_string(page * 100 + m) + "\t7\n";
    return text + "i\tshow_help\t0\nend\n";
}

// The flags on show: those of the page the map rests on.
std::vector<Item> flagsOnScreen(const State& state, int w) {
    std::vector<Item> flags;
    for (const Item& item : state.items)
        if (item.msg == "MethodMenuMsg" && item.x + item.w > 0 && item.x < w) flags.push_back(item);
    return flags;
}

class CampaignMapScreenTest : public testing::TestWithParam<const char*> {};

// The game's own campaign map as a player sees it: on a fresh profile one
// flag, with every page open seven a page, each page a swipe from the one
// before; every flag whole on the screen.
TEST_P(CampaignMapScreenTest, FreshAndWithEveryPageOpen) {
    TempDir pictures;
    const std::string folder = picturesFolder(pictures);
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(GetParam(), "%dx%d", &w, &h), 2);
    struct Profile {
        std::string name, preferences;
        std::vector<size_t> flagsPerPage;
    };
    for (const Profile& profile : {Profile{"fresh", "", {1}}, Profile{"open", everyPageOpen(), {7, 7, 7}}}) {
        SCOPED_TRACE(profile.name);
        Player p(GetParam(), folder, true);
        p.startFrom(profile.preferences);
        ASSERT_TRUE(p.waitFor("MainMenuMsg")) << p.log();
        ASSERT_TRUE(p.tapMsg("CampaignMenuMsg"));
        ASSERT_TRUE(p.waitFor("CampaignMenuMsg")) << p.log();
        for (size_t page = 0; page < profile.flagsPerPage.size(); ++page) {
            if (page > 0) {
                // A swipe from right to left, as a finger does it.
                p.event(0, "touch down 0 " + std::to_string(w * 3 / 4) + " " + std::to_string(h / 2));
                for (int step = 1; step <= 8; ++step)
                    p.event(step,
                            "touch move 0 " + std::to_string(w * 3 / 4 - step * w / 16) + " " + std::to_string(h / 2));
                p.event(9, "touch up 0 " + std::to_string(w / 4) + " " + std::to_string(h / 2));
                p.wait(60);
            }
            p.wait(20);  // the map has risen
            ASSERT_TRUE(p.waitUntil([](const State&) { return true; }));
            const std::vector<Item> flags = flagsOnScreen(p.state(), w);
            EXPECT_EQ(flags.size(), profile.flagsPerPage[page]) << "page " << page + 1;
            for (const Item& flag : flags) {
                EXPECT_GE(flag.x, 0);
                EXPECT_GE(flag.y, 0);
                EXPECT_LE(flag.x + flag.w, w);
                EXPECT_LE(flag.y + flag.h, h);
            }
            p.shoot("map-" + profile.name + "-" + std::to_string(page + 1));
        }
        EXPECT_EQ(p.finish(1), 0) << p.log();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CampaignMapScreenTest, testing::Values("1280x720", "2400x1080"));

}  // namespace
