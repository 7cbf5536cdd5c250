#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/FrameSensors.h"
#include "platform/common/Replay.h"
#include "platform/common/RunOptions.h"
#include "platform/common/TypedText.h"
#include "platform/host.h"

class MainScript;

namespace platform {

class GlDrawingLayer;
class GlWindow;

// What the windowed and the headless host share: the screen they report,
// the per-frame events, the services, and the loop that drives the shell.
class BasicHost : public Host {
public:
    BasicHost(const RunOptions& options, int screenWidth, int screenHeight, float dotsPerInch);

    float frameTime() const override { return m_frameTime; }
    const std::vector<TouchEvent>& touches() const override { return m_touches; }
    const std::vector<KeyEvent>& keys() const override { return m_keys; }
    bool backKeyPressed() const override { return m_back; }

    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    float dotsPerInch() const override { return m_dotsPerInch; }
    SafeArea safeArea() const override { return m_safeArea; }

    bool screenKeptOn() const override { return m_screenKeptOn; }
    void setScreenKeptOn(bool keptOn) override { m_screenKeptOn = keptOn; }
    void setTargetFrameRate(int framesPerSecond) override { m_targetFrameRate = framesPerSecond; }
    bool splashShowing() const override { return false; }

    void quit() override { m_quit = true; }
    void quitWithFailure() override {
        m_quit = true;
        m_failed = true;
    }
    std::string version() const override;
    bool isDevelopmentBuild() const override { return m_options.testMode; }
    uint32_t randomSeed() const override { return m_seed; }
    std::string dataFolder() const override { return m_dataFolder; }
    void log(std::string_view line) override;

    // From now on SIGTERM, SIGINT and SIGHUP (a closed terminal or session)
    // end the run after the frame under way, as the last frame would: the
    // last state line, the recording's end and what the game saves on the
    // way out (the run returns 128 + the signal).
    static void stopOnSignals();
    // Runs the shell until the frame limit or a quit; returns the exit code:
    // 0, or 1 after quitWithFailure.
    int run(MainScript& script, GlWindow& window, GlDrawingLayer& drawing);
    int frameNumber() const { return m_frame; }

    // The sensors the game is given: `source` read once a frame.
    void setSensorSource(const Sensors* source) { m_frameSensors.setSource(source); }
    Sensors* frameSensors() { return &m_frameSensors; }
    // The text fields' entry, fed by the host's keyboard or script; null
    // where the host has none.
    virtual TypedText* typedText() { return nullptr; }
    // From now on every frame's input goes to `recorder` as well.
    void record(std::unique_ptr<ReplayWriter> recorder) { m_recorder = std::move(recorder); }
    // What a recording of this run needs besides the input.
    ReplaySettings replaySettings() const;
    // False when the state file (--state) cannot be written.
    bool stateReady() const { return m_options.stateFile.empty() || m_state.is_open(); }

protected:
    // Gathers the events of the next frame; false ends the run.
    virtual bool collectFrame(MainScript& script, GlWindow& window) = 0;
    // The frame's drawing is complete (nothing left batched) when this runs.
    virtual void finishFrame(GlWindow& window, GlDrawingLayer& drawing) = 0;
    // The last frame has run; the game is still there.
    virtual void finishRun() {}
    // One line of the game's state after `framesRun` frames, as --state
    // writes it; hosts may add fields of their own.
    virtual std::string stateLine(int framesRun) const;

    void addKey(const std::string& name, bool down);
    // The application going to or coming back from the background.
    void pauseApplication(MainScript& script, bool paused);

    const RunOptions m_options;
    float m_frameTime = 1.0f / 60;
    // The share of the framebuffer each way the frame is drawn on, stretched
    // over the whole at its end (below 1 for the player's Fast picture).
    float m_drawingScale = 1;
    int m_targetFrameRate = 60;
    std::vector<TouchEvent> m_touches;
    std::vector<KeyEvent> m_keys;
    std::vector<TextEdit> m_textEdits;  // what the frame typed into the open field
    bool m_back = false;
    bool m_quit = false;
    bool m_failed = false;  // the run ends with exit code 1

private:
    // Says when the window's drawn size changes (full screen, a resize).
    void noteDrawnSize(int width, int height);

    int m_drawnWidth = 0, m_drawnHeight = 0;
    int m_width, m_height;
    float m_dotsPerInch;
    SafeArea m_safeArea;
    bool m_screenKeptOn = false;
    uint32_t m_seed;
    std::string m_dataFolder;
    int m_frame = 0;
    FrameSensors m_frameSensors;
    std::unique_ptr<ReplayWriter> m_recorder;
    // --state: one JSON line of the game's state every --state-every frames
    // and one at the end, each with the number of frames run. The window
    // writes them too, so that a test driving it can see where it is.
    void writeState(int framesRun);
    std::ofstream m_state;
};

}  // namespace platform
