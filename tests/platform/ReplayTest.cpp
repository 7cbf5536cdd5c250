// Recordings: a scripted flight recorded and played back reaches the same
// state frame for frame, and a recording that is not one is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/common/Replay.h"
#include "platform/sdl/SdlTextEntry.h"
#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

// Leak checking is off for the reason the mission runner tests give.
std::string runner() {
    // The assignment stands before the program's name, where a shell takes it as an environment
    // variable for that one command. Callers append their options, beginning with a space.
    return std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_BINARY + " --headless --content " +
           SKYFRAY_CONTENT_DIR;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Touches at fractional positions, the gun key, the nose keys (which tilt
// the sensor) and explicit tilt, a pause in the middle.
constexpr const char* FLIGHT = R"(10 touch down 3 1100.25 600.75
12 key down Space
40 tilt -0.3 0.1
60 touch move 3 1101.125 590.3
80 key down Up
110 key up Up
120 touch up 3 1101.125 590.3
130 pause
140 resume
150 touch down 1 200 500
151 touch move 1 230.5 470.333
170 touch up 1 230.5 470.333
180 key up Space
200 tilt 0.2 -0.1
230 key down PageDown
260 key up PageDown
)";

// Both runs write their state after every frame, and the two files are compared as text. Any drift
// in the simulation, even in one frame, fails the test.
TEST(ReplayTest, ARecordedFlightReplaysToTheSameStateEveryFrame) {
    TempDir dir;
    dir.write("flight.txt", FLIGHT);
    dir.write("data/x", "");
    std::string output;
    ASSERT_EQ(runCommand(runner() + " --frames 300 --seed 7 --mission 0-1-1 --state-every 1 --input " + dir.str() +
                             "/flight.txt --record " + dir.str() + "/run.replay --state " + dir.str() +
                             "/recorded.jsonl --data-dir " + dir.str() + "/data",
                         output),
              0)
        << output;
    const std::string recording = dir.read("run.replay");
    // The touch and key lines must appear exactly as the script wrote them. Sensor lines are
    // matched by the word alone, since their frames and values come from the run.
    for (const char* line : {"seed 7\n", "screen 1280 720\n", "mission 0-1-1\n", "10 touch down 3 1100.25 600.75\n",
                             "12 key down Space\n", "130 pause\n", "300 end\n", " sensor "}) {
        EXPECT_TRUE(contains(recording, line)) << line << " in\n" << recording;
    }

    // No seed, size or mission given: the recording holds them.
    output.clear();
    // Replacing zero characters at position 0 inserts the prefix. The runner's command is not
    // reused because this run goes without --headless and takes its setup from the recording.
    ASSERT_EQ(runCommand(std::string(SKYFRAY_BINARY).replace(0, 0, "ASAN_OPTIONS=detect_leaks=0 ") + " --content " +
                             SKYFRAY_CONTENT_DIR + " --state-every 1 --replay " + dir.str() + "/run.replay --state " +
                             dir.str() + "/replayed.jsonl",
                         output),
              0)
        << output;
    const std::string recorded = dir.read("recorded.jsonl");
    const std::string replayed = dir.read("replayed.jsonl");
    // Two empty files would be equal, so the final comparison means something only after the
    // checks that the flight ran and reached Play.
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(contains(recorded, "\"frame\":300,")) << "the flight ran its frames";
    EXPECT_TRUE(contains(recorded, "\"mode\":\"Play\""));
    EXPECT_EQ(replayed, recorded);
}

TEST(ReplayTest, NumbersAndEventsReadBackExactly) {
    TempDir dir;
    const std::string path = dir.str() + "/r.replay";
    platform::ReplaySettings settings;
    settings.seed = 4000000000u;
    settings.width = 2400;
    settings.height = 1080;
    settings.dotsPerInch = 400.0f / 3;
    settings.safeArea = {88.5f, 0, 2224, 1080};
    settings.preferences = "skyfray-preferences 1\ni\tsounds\t0\nend\n";
    {
        platform::ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, settings, error)) << error;
        writer.startSensor(std::nullopt);
        // y from the bottom, as the host keeps it: a value whose distance
        // from the top is not a float of its own.
        const std::vector<platform::TouchEvent> touches = {{2, platform::TouchPhase::Began, 0.1f, 0.1f},
                                                           {2, platform::TouchPhase::Cancelled, 1.0f / 3, 1079.9f}};
        writer.frame(0, 1.0f / 60, platform::Acceleration{0.1f, -9.8f, 1e-7f}, touches, {{"Escape", true}}, true, 1080);
        writer.frame(1, 1.0f / 60, platform::Acceleration{0.1f, -9.8f, 1e-7f}, {}, {}, true, 1080);
        // The same tilt made from keys is a reading of its own.
        writer.frame(2, 1.0f / 60, platform::Acceleration{0.1f, -9.8f, 1e-7f, true}, {}, {}, true, 1080);
        writer.end(3);
    }
    std::string error;
    auto replay = platform::Replay::load(path, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->settings.seed, settings.seed);
    EXPECT_EQ(replay->settings.dotsPerInch, settings.dotsPerInch);
    EXPECT_EQ(replay->settings.safeArea.x, 88.5f);
    EXPECT_EQ(replay->settings.preferences, settings.preferences);
    EXPECT_EQ(replay->frames, 3);
    EXPECT_FALSE(replay->startSensor.has_value());
    ASSERT_EQ(replay->sensors.size(), 2u);
    EXPECT_EQ(replay->sensors.at(0)->z, 1e-7f);
    EXPECT_FALSE(replay->sensors.at(0)->fromControls);
    EXPECT_TRUE(replay->sensors.at(2)->fromControls);
    EXPECT_EQ(replay->frameTimes.at(0), 1.0f / 60);
    const auto frame0 = replay->input.eventsOf(0);
    ASSERT_EQ(frame0.size(), 3u);  // two touches and the key; its back press comes with the key
    EXPECT_EQ(static_cast<float>(1080.0 - frame0[0].y), 0.1f);
    EXPECT_EQ(static_cast<float>(1080.0 - frame0[1].y), 1079.9f);
    EXPECT_EQ(frame0[1].phase, platform::TouchPhase::Cancelled);
    EXPECT_EQ(static_cast<float>(frame0[1].x), 1.0f / 3);
    ASSERT_EQ(replay->input.eventsOf(1).size(), 1u);  // a back press of its own
    EXPECT_EQ(replay->input.eventsOf(1)[0].type, platform::ScriptEvent::Type::Back);
}

// The desktop's back keys give the frame's back press when their key line is
// replayed: the recording holds the key and no back line of its own, so
// that the replay presses back once.
TEST(ReplayTest, ABackKeyIsRecordedOnlyAsItsKey) {
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        TempDir dir;
        const std::string path = dir.str() + "/r.replay";
        {
            platform::ReplayWriter writer;
            std::string error;
            platform::ReplaySettings settings;
            settings.width = 640;
            settings.height = 360;
            settings.dotsPerInch = 106;
            ASSERT_TRUE(writer.open(path, settings, error)) << error;
            writer.frame(3, 1.0f / 60, std::nullopt, {}, {{key, true}}, true, 360);
            writer.end(4);
        }
        const std::string recording = dir.read("r.replay");
        EXPECT_TRUE(contains(recording, std::string("\n3 key down ") + key + "\n")) << recording;
        EXPECT_FALSE(contains(recording, "3 back")) << recording;
        std::string error;
        auto replay = platform::Replay::load(path, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->input.eventsOf(3).size(), 1u);
    }
}

SDL_Event typedEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text goes through "%s" because one of the typed strings contains a percent sign. Text
    // too long for the event's fixed array is cut and still ends in a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
    return e;
}

SDL_Event keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// A name typed on the desktop, with a slip taken back, is recorded frame by
// frame and, read back, types the same into the headless runner's field.
TEST(ReplayTest, TypedTextIsRecordedAndTypesTheSameFieldAgain) {
    TempDir dir;
    const std::string path = dir.str() + "/typed.replay";
    platform::SdlTextEntry desktop;
    {
        platform::ReplayWriter writer;
        std::string error;
        platform::ReplaySettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.dotsPerInch = 213;
        ASSERT_TRUE(writer.open(path, settings, error)) << error;
        // The backspace takes back the x, and \xC3\xA9 is one letter in UTF-8, so the second frame
        // leaves "Ace P\xC3\xA9%". Return finishes the entry, so "after", in the same frame, must
        // be neither added nor recorded.
        const std::vector<std::vector<SDL_Event>> frames = {
            {typedEvent("Ace")},
            {typedEvent(" P"), typedEvent("x"), keyDown(SDLK_BACKSPACE), typedEvent("\xC3\xA9%")},
            {keyDown(SDLK_a)},  // a key that types nothing
            {keyDown(SDLK_RETURN), typedEvent("after")},
        };
        desktop.open("", false);
        std::vector<platform::TextEdit> edits;
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            for (const SDL_Event& event : frames[frame]) desktop.handle(event);
            // Collects the edits that took effect in this frame. The vector is reused, so it must
            // come back empty for frame 2; otherwise the previous frame's edits would be recorded
            // twice.
            desktop.takeApplied(edits);
            writer.frame(static_cast<int>(frame), 1.0f / 60, std::nullopt, {}, {}, false, 720, edits);
        }
        writer.end(static_cast<int>(frames.size()));
    }
    ASSERT_EQ(desktop.text(), "Ace P\xC3\xA9%");
    ASSERT_FALSE(desktop.active());

    std::string error;
    auto replay = platform::Replay::load(path, error);
    ASSERT_TRUE(replay) << error;
    platform::TypedText headless;
    // Opened with the same arguments as the desktop field, so that both start from the same state
    // and the edits alone decide the result.
    headless.open("", false);
    for (int frame = 0; frame < 4; ++frame) {
        for (const platform::ScriptEvent& event : replay->input.eventsOf(frame)) {
            ASSERT_EQ(event.type, platform::ScriptEvent::Type::Text);
            headless.apply(event.edit);
        }
        if (frame == 2) {
            EXPECT_TRUE(replay->input.eventsOf(frame).empty()) << "nothing typed, nothing recorded";
        }
    }
    EXPECT_EQ(headless.text(), desktop.text());
    EXPECT_FALSE(headless.active()) << "finished where the desktop's was";
}

// A recording cut short (a crash, a hang-up) has no "end" line: it runs to a
// second after its last event, or for the frames asked for, and then stops.
// Played back without a data folder of its own, it leaves no folder behind.
TEST(ReplayTest, ARecordingWithoutItsEndStopsASecondAfterItsLastEvent) {
    TempDir dir;
    dir.write("cut.replay",
              "skyfray-replay 1\nseed 3\nscreen 640 360\ndpi 106\nsafe-area 0 0 640 360\nevents\n"
              "0 start-sensor none\n0 time 0.0166666675\n0 sensor none\n30 touch down 0 10 10\n"
              "40 touch up 0 10 10\n");
    dir.write("tmp/x", "");
    struct Case {
        const char* frames;
        const char* lastState;
    };
    for (const Case& c : {Case{"", "{\"frame\":101,"}, Case{" --frames 20", "{\"frame\":20,"}}) {
        SCOPED_TRACE(c.frames);
        std::string output;
        ASSERT_EQ(runCommand("TMPDIR=" + dir.str() + "/tmp " + runner() + " --replay " + dir.str() +
                                 "/cut.replay --state " + dir.str() + "/state.jsonl" + c.frames,
                             output),
                  0)
            << output;
        const std::string state = dir.read("state.jsonl");
        EXPECT_EQ(state.rfind(c.lastState), state.rfind("{\"frame\":")) << state;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "tmp"))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"x"});
    }
    std::string error;
    auto replay = platform::Replay::parse(dir.read("cut.replay"), "cut", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->framesToRun(), 40 + 1 + platform::Replay::FRAMES_AFTER_LAST_EVENT);
    replay->frameTimes[70] = 0.02f;  // a later change of frame time counts as an event
    EXPECT_EQ(replay->framesToRun(), 70 + 1 + platform::Replay::FRAMES_AFTER_LAST_EVENT);
    replay->frames = 5;
    EXPECT_EQ(replay->framesToRun(), 5);
}

TEST(ReplayTest, WhatIsNotARecordingIsRefusedNamingTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 touch down 0 1 1\n", "r:1: not a recording"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\n", "r:3: the recording ends before its events"},
        {"skyfray-replay 1\nscreen 1280 720\nevents\n", "r:3: the header lacks its seed or screen"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nvolume 11\nevents\n", "r:4: unknown header line 'volume 11'"},
        {"skyfray-replay 1\nseed 1\nscreen 1 1\nevents\n", "r:3: unknown header line"},
        {"skyfray-replay 1\nseed 1\nscreen 640 8\nevents\n", "r:3: unknown header line"},
        {"skyfray-replay 1\nseed 1\nscreen 8 640\nevents\n", "r:3: unknown header line"},
        {"skyfray-replay 1\nseed 1\nscreen 16385 720\nevents\n", "r:3: unknown header line"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nevents\n0 time 1e30\n", "r:5: time takes"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nevents\n0 time 0.51\n", "r:5: time takes"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nevents\n0 time -1\n", "r:5: time takes"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nevents\n0 sensor 1 nan 2\n", "r:5: sensor takes"},
        {"skyfray-replay 1\nseed 1\nscreen 1280 720\nevents\n\n3 touch sideways 0 1 1\n", "r:6: touch phase"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::Replay::parse(c.text, "r", error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
