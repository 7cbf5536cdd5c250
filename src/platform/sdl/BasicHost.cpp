/*
 * Drives the game's main script frame by frame and ends the run in order. For each frame run()
 * gathers input through collectFrame, hands it to the recorder if there is one, lets the script
 * update and draw between beginFrame and endFrame, then calls finishFrame. The script can read
 * that input through the Host getters until the next frame clears the lists. Quit requests and
 * stop signals only set flags that the loop tests between frames; the signal and the failure flag
 * decide the exit code.
 */
#include "platform/sdl/BasicHost.h"

#include <signal.h>

#include <csignal>

#include <chrono>
#include <cstdio>

#include "framework/shell/MainScript.h"
#include "framework/shell/QRunControl.h"
#include "platform/common/DataFolder.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/GlWindow.h"

#ifndef SKYFRAY_VERSION
#define SKYFRAY_VERSION "0.0.0"
#endif

namespace platform {

namespace {

uint32_t clockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks);
}

}  // namespace

// The seed is settled once here, so that replaySettings can hand even a clock-made one to a
// recording.
BasicHost::BasicHost(const RunOptions& options, int screenWidth, int screenHeight, float dotsPerInch)
    : m_options(options),
      m_width(screenWidth),
      m_height(screenHeight),
      m_dotsPerInch(dotsPerInch),
      m_safeArea(
          options.safeArea.value_or(SafeArea{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)})),
      m_seed(options.seed ? *options.seed : clockSeed()),
      m_dataFolder(options.dataDir.empty() ? defaultDataFolder() : options.dataDir) {
    if (!options.stateFile.empty()) m_state.open(options.stateFile);
}

std::string BasicHost::version() const { return SKYFRAY_VERSION; }

void BasicHost::log(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void BasicHost::addKey(const std::string& name, bool down) {
    m_keys.push_back(KeyEvent{name, down});
    // Only a press counts; a release leaves m_back as it was until run() resets it for the next
    // frame.
    if (down && (name == "Escape" || name == "AC Back")) m_back = true;
}

void BasicHost::pauseApplication(MainScript& script, bool paused) {
    if (m_recorder) m_recorder->paused(m_frame, paused);
    script.applicationPaused(paused);
}

ReplaySettings BasicHost::replaySettings() const {
    ReplaySettings settings;
    settings.seed = m_seed;
    settings.width = m_width;
    settings.height = m_height;
    settings.dotsPerInch = m_dotsPerInch;
    settings.safeArea = m_safeArea;
    settings.mission = m_options.mission;
    settings.testMode = m_options.testMode;
    return settings;
}

namespace {

// A volatile sig_atomic_t is what the language lets a signal handler write, so the handler stores
// the number and run() does the rest.
volatile std::sig_atomic_t g_stopSignal = 0;

void onStopSignal(int signal) { g_stopSignal = signal; }

constexpr int STOP_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

const char* signalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "SIGTERM";
    }
}

}  // namespace

void BasicHost::stopOnSignals() {
    // The empty braces leave sa_flags at 0, without SA_RESTART, so a blocking call may return
    // early with EINTR when one of these signals arrives.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : STOP_SIGNALS) ::sigaction(signal, &action, nullptr);
}

int BasicHost::run(MainScript& script, GlWindow& window, GlDrawingLayer& drawing) {
    m_frameSensors.sample();
    if (m_recorder) m_recorder->startSensor(m_frameSensors.accelerometer());
    script.awake();
    script.enable();
    script.start();
    for (m_frame = 0; !m_quit && !g_stopSignal; ++m_frame) {
        // Tested before any input is collected, so a limit of 0 runs no frame.
        if (m_options.frames && m_frame >= *m_options.frames) break;
        m_touches.clear();
        m_keys.clear();
        m_back = false;
        if (!collectFrame(script, window)) break;
        m_frameSensors.sample();
        if (TypedText* entry = typedText())
            entry->takeApplied(m_textEdits);
        else
            m_textEdits.clear();
        if (m_recorder) {
            m_recorder->frame(m_frame, m_frameTime, m_frameSensors.accelerometer(), m_touches, m_keys, m_back, m_height,
                              m_textEdits);
        }
        int framebufferWidth = 0, framebufferHeight = 0;
        window.framebufferSize(framebufferWidth, framebufferHeight);
        noteDrawnSize(framebufferWidth, framebufferHeight);
        drawing.beginFrame(framebufferWidth, framebufferHeight, m_drawingScale);
        script.update();
        script.beforeCull();
        script.afterRender();
        drawing.endFrame();
        finishFrame(window, drawing);
        // m_frame is still this frame's index, so + 1 gives the frames run. With stateEvery 10 and
        // a limit of 25, lines come after 10 and 20 frames, and the one written after the loop
        // says 25.
        if ((m_frame + 1) % m_options.stateEvery == 0) writeState(m_frame + 1);
    }
    finishRun();
    writeState(m_frame);
    if (m_recorder) m_recorder->end(m_frame);
    script.disable();
    // Copied once, so that a second signal cannot make the message and the exit code differ.
    // SIGTERM is 15 and gives 143, whatever m_failed says.
    if (const int signal = g_stopSignal) {
        std::fprintf(stderr, "skyfray: stopped by %s after %d frames\n", signalName(signal), m_frame);
        return 128 + signal;
    }
    return m_failed ? 1 : 0;
}

std::string BasicHost::stateLine(int framesRun) const {
    QRunControl* control = QRunControl::active();
    return control ? control->stateLine(framesRun) : "{\"frame\":" + std::to_string(framesRun) + "}";
}

void BasicHost::writeState(int framesRun) {
    if (!m_state.is_open()) return;
    m_state << stateLine(framesRun) << "\n";
    m_state.flush();
    // A failed stream stays failed, so m_failed also keeps this message from being repeated for
    // every later line.
    if (!m_state && !m_failed) {
        std::fprintf(stderr, "skyfray: %s: cannot write the state\n", m_options.stateFile.c_str());
        m_failed = true;
    }
}

void BasicHost::noteDrawnSize(int width, int height) {
    if (width == m_drawnWidth && height == m_drawnHeight) return;
    // The first size is told by the host's own start-up line.
    if (m_drawnWidth != 0) log("skyfray: drawing at " + std::to_string(width) + "x" + std::to_string(height));
    m_drawnWidth = width;
    m_drawnHeight = height;
}

}  // namespace platform
