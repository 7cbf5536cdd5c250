#include "platform/headless/HeadlessHost.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "framework/shell/MainScript.h"
#include "framework/shell/QRunControl.h"
#include "platform/common/Tilt.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/DesktopSensors.h"
#include "platform/sdl/GlWindow.h"

namespace platform {

namespace {

// The counts of the last frame drawn, as state-line fields.
std::string overdrawJson(const OverdrawFigures& figures) {
    char text[160];
    std::snprintf(text, sizeof text, ",\"overdraw\":{\"mean\":%.3f,\"max\":%d,\"offscreen\":%.3f}", figures.mean,
                  figures.max, figures.offscreenMean);
    return text;
}

constexpr uint64_t NANOSECONDS = 1000000000;

// A phone six inches wide, whatever its pixel count.
float phoneDotsPerInch(const RunOptions& options) {
    return static_cast<float>(options.width.value_or(HeadlessHost::DEFAULT_WIDTH)) / 6.0f;
}

}  // namespace

HeadlessHost::HeadlessHost(const RunOptions& options, InputScript script)
    : BasicHost(options, options.width.value_or(DEFAULT_WIDTH), options.height.value_or(DEFAULT_HEIGHT),
                options.dotsPerInch.value_or(phoneDotsPerInch(options))),
      m_script(std::move(script)),
      m_screenshots(options.screenshots, options.frames, [this](std::string_view line) { log(line); }) {
    m_frameTime = options.frameTime;
    if (options.realTime)
        m_pacer = std::make_unique<FramePacer>(NANOSECONDS, static_cast<int>(std::lround(1 / options.frameTime)));
    stopOnSignals();
}

HeadlessHost::HeadlessHost(const RunOptions& options, Replay replay) : HeadlessHost(options, replay.input) {
    m_replayedSensor = replay.startSensor;
    m_replay = std::move(replay);
}

namespace {

// The value in force at `frame`: the last one set at or before it.
template <typename T>
const T* inForce(const std::map<int, T>& changes, int frame) {
    auto after = changes.upper_bound(frame);
    return after == changes.begin() ? nullptr : &std::prev(after)->second;
}

}  // namespace

void HeadlessHost::openUrl(const std::string& url) {
    // Scripted runs never start a browser; the request is only noted.
    log("open url: " + url);
}

bool HeadlessHost::collectFrame(MainScript& script, GlWindow&) {
    if (m_replay) {
        if (const float* seconds = inForce(m_replay->frameTimes, frameNumber())) m_frameTime = *seconds;
        if (const auto* reading = inForce(m_replay->sensors, frameNumber())) m_replayedSensor = *reading;
    }
    for (const ScriptEvent& event : m_script.eventsOf(frameNumber())) apply(event, script);
    return true;
}

void HeadlessHost::apply(const ScriptEvent& event, MainScript& script) {
    switch (event.type) {
        case ScriptEvent::Type::Touch:
            // Scripts give y from the top, as the game sees it; the host
            // reports y from the bottom edge like a phone does.
            m_touches.push_back(TouchEvent{event.finger, event.phase, static_cast<float>(event.x),
                                           static_cast<float>(static_cast<double>(screenHeight()) - event.y)});
            break;
        case ScriptEvent::Type::Key:
            addKey(event.key.name, event.key.down);
            if (event.key.down)
                m_heldTiltKeys.insert(event.key.name);
            else
                m_heldTiltKeys.erase(event.key.name);
            break;
        case ScriptEvent::Type::Tilt:
            m_acceleration = accelerationForTilt(event.angle1, event.angle2);
            break;
        case ScriptEvent::Type::Back:
            m_back = true;
            break;
        case ScriptEvent::Type::Pause:
            pauseApplication(script, true);
            break;
        case ScriptEvent::Type::Resume:
            pauseApplication(script, false);
            break;
        case ScriptEvent::Type::Text:
            // With no field open a text line changes nothing.
            m_textEntry.apply(event.edit);
            break;
    }
}

std::optional<Acceleration> HeadlessHost::accelerometer() const {
    // A replay gives the readings the recorded run was given, whatever it held.
    if (m_replay) return m_replayedSensor;
    auto held = [this](const char* key) { return m_heldTiltKeys.count(key) ? 1 : 0; };
    const int nose = held("Up") - held("Down");
    const int depth = held("PageDown") - held("PageUp");
    if (nose == 0 && depth == 0) return m_acceleration;
    return DesktopSensors::virtualTilt(nose, depth, 0, 0);
}

void HeadlessHost::finishFrame(GlWindow& window, GlDrawingLayer& drawing) {
    m_overdraw = drawing.lastOverdraw();
    m_screenshots.afterFrame(frameNumber(), drawing);
    if (m_screenshots.failed()) m_failed = true;
    // Without a display nothing waits for the frame: the software GL would
    // queue frame after frame, and memory grows with every one.
    drawing.finish();
    window.swap();
    if (m_pacer) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const uint64_t wait =
            m_pacer->waitBeforeNextFrame(static_cast<uint64_t>(std::chrono::nanoseconds(now).count()));
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    }
}

std::string HeadlessHost::stateLine(int framesRun) const {
    std::string line = BasicHost::stateLine(framesRun);
    if (m_overdraw.measured && !line.empty() && line.back() == '}') {
        line.pop_back();
        line += overdrawJson(m_overdraw) + "}";
    }
    return line;
}

}  // namespace platform
