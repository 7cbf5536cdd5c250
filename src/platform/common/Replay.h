#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/InputScript.h"
#include "platform/host.h"

namespace platform {

// What a run was given besides its input: enough to start it again the same.
struct ReplaySettings {
    uint32_t seed = 0;
    int width = 0, height = 0;
    float dotsPerInch = 0;
    SafeArea safeArea;
    std::string mission;  // "C-P-M" or empty
    bool testMode = false;
    std::string preferences;  // the preference file's text when the run began
};

// A recording: a header, then one event a line in the runner's input format,
// with two more kinds the recorder writes for itself. Each number is written
// so that it reads back bit for bit.
//
//   skyfray-replay 1
//   seed 12345
//   screen 1280 720
//   dpi 213.333328
//   safe-area 0 0 1280 720
//   mission 0-1-1                  (when one was asked for)
//   test-mode                      (when it was on)
//   pref i<TAB>sounds<TAB>1        (the preference file, a line each)
//   events
//   0 start-sensor 0 0 9.8         (the sensor before the first frame, or "none")
//   0 time 0.0166666675            (frame time, written when it changes)
//   0 sensor 0 -0.5 9.8            (the tilt sensor, or "none"; when it changes;
//                                  "controls" after the numbers when keys or a stick made it)
//   12 touch down 0 640 360.5      (as in input scripts, y from the top)
//   40 text type Ace%20Pilot       (typing into an open text field, as in input scripts)
//   1800 end                       (the frames run, when the run ended normally)
class ReplayWriter {
public:
    ~ReplayWriter();
    // Creates or replaces the file; false (and why in error) when it cannot.
    bool open(const std::string& path, const ReplaySettings& settings, std::string& error);
    bool isOpen() const { return m_file != nullptr; }

    // One frame's input, as the game is given it (touch y from the bottom).
    void frame(int frame, float frameTime, const std::optional<Acceleration>& sensor,
               const std::vector<TouchEvent>& touches, const std::vector<KeyEvent>& keys, bool back, int screenHeight,
               const std::vector<TextEdit>& edits = {});
    // The reading the game sees while it starts, before the first frame.
    void startSensor(const std::optional<Acceleration>& sensor);
    void paused(int frame, bool paused);
    void end(int framesRun);

private:
    void close();

    std::FILE* m_file = nullptr;
    std::optional<float> m_frameTime;
    bool m_sensorWritten = false;
    std::optional<Acceleration> m_sensor;
};

// A recording read back.
struct Replay {
    ReplaySettings settings;
    InputScript input;
    std::map<int, float> frameTimes;  // from that frame on
    std::optional<Acceleration> startSensor;
    std::map<int, std::optional<Acceleration>> sensors;  // from that frame on
    std::optional<int> frames;                           // the frames the run ran

    // A second at the recorder's usual rate.
    static constexpr int FRAMES_AFTER_LAST_EVENT = 60;
    // The frames the recorded run ran; for a recording cut short (a crash, a
    // hang-up, a kill), up to a second after its last event.
    int framesToRun() const;

    // Nothing, and why in error (file and line), when the file is not one.
    static std::optional<Replay> load(const std::string& path, std::string& error);
    static std::optional<Replay> parse(const std::string& text, const std::string& source, std::string& error);
};

}  // namespace platform
