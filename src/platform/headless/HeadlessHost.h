#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/common/FramePacer.h"
#include "platform/common/InputScript.h"
#include "platform/common/Tilt.h"
#include "platform/gl/Overdraw.h"
#include "platform/headless/Screenshots.h"
#include "platform/sdl/BasicHost.h"

namespace platform {

// The host of scripted runs: a fixed frame time, events from the input
// script, an offscreen framebuffer, screenshots of chosen frames, and a
// virtual tilt sensor fed by the script's tilt lines.
class HeadlessHost : public BasicHost, public Sensors {
public:
    HeadlessHost(const RunOptions& options, InputScript script);
    // Plays a recording back: its input, its frame times and its sensor
    // readings, frame by frame.
    HeadlessHost(const RunOptions& options, Replay replay);
    void openUrl(const std::string& url) override;
    // The scripted tilt; while the script holds Up, Down, Page Up or Page
    // Down, the tilt those keys give on the desktop.
    std::optional<Acceleration> accelerometer() const override;
    // The text fields' entry, typed into by the script's or the recording's
    // text lines.
    TypedText* typedText() override { return &m_textEntry; }

    // The screen size of a headless run when none is asked for.
    static constexpr int DEFAULT_WIDTH = 1280, DEFAULT_HEIGHT = 720;

protected:
    bool collectFrame(MainScript& script, GlWindow& window) override;
    void finishFrame(GlWindow& window, GlDrawingLayer& drawing) override;
    // The game's state line with the overdraw counts of the last frame,
    // when they are counted.
    std::string stateLine(int framesRun) const override;

private:
    void apply(const ScriptEvent& event, MainScript& script);

    InputScript m_script;
    std::optional<Replay> m_replay;
    std::optional<Acceleration> m_replayedSensor;
    Screenshots m_screenshots;
    OverdrawFigures m_overdraw;  // of the last frame drawn, when counted
    // Level from the start, like the desktop's virtual sensor: the game
    // decides once, when it starts, whether the device can be tilted. It is
    // the desktop's device of keys until a script's tilt line makes it a
    // phone held at those angles.
    std::optional<Acceleration> m_acceleration = virtualTilt(0, 0, 0, 0);
    std::set<std::string> m_heldTiltKeys;
    TypedText m_textEntry;
    // With --real-time: frames due on the clock at the frame time's rate.
    std::unique_ptr<FramePacer> m_pacer;
};

}  // namespace platform
