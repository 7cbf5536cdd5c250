#pragma once

#include <memory>
#include <string>

#include "platform/common/RunOptions.h"
#include "platform/host.h"
#include "platform/web/FrameTimer.h"
#include "platform/web/RenderScale.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebSensors.h"

class MainScript;

namespace platform {

class GlDrawingLayer;

// The browser host: the game on a canvas that fills the window, one frame
// per animation frame, at the device's pixel ratio or, on a phone, at most
// two device pixels per CSS pixel, lower when frames run late (RenderScale),
// or as the player's picture setting asks.
//
// The game lays itself out once, for the landscape size of the window it
// starts in; when the window changes size (a phone's bars coming and going,
// full screen, a desktop window resized) the canvas follows it and the
// picture is scaled into it. While a phone shows the page upright the page
// shows its "turn your phone" picture over the game, and the game is paused
// as it is while the page is hidden.
class WebHost : public Host {
public:
    WebHost(const RunOptions& options, const page::Metrics& metrics);

    float frameTime() const override { return m_frameTime; }
    const std::vector<TouchEvent>& touches() const override { return m_input->touches(); }
    const std::vector<KeyEvent>& keys() const override { return m_input->keys(); }
    bool backKeyPressed() const override { return m_input->backPressed(); }

    int screenWidth() const override { return m_width; }
    int screenHeight() const override { return m_height; }
    float dotsPerInch() const override { return m_dotsPerInch; }
    SafeArea safeArea() const override { return m_safeArea; }

    bool screenKeptOn() const override { return m_screenKeptOn; }
    void setScreenKeptOn(bool keptOn) override;
    void setRenderDetail(RenderDetail detail) override;
    // The browser paces frames with the display.
    void setTargetFrameRate(int) override {}
    bool splashShowing() const override { return false; }

    // A page cannot close itself: the game stops drawing, and the tab goes
    // back to the page before the game where it has one. A failure stays on
    // the page with its message.
    void quit() override;
    void quitWithFailure() override;
    std::string version() const override;
    bool isDevelopmentBuild() const override { return m_options.testMode; }
    void openUrl(const std::string& url) override;

    uint32_t randomSeed() const override { return m_seed; }
    // The data folder is never written: preferences live in localStorage.
    std::string dataFolder() const override { return "/data"; }
    void log(std::string_view line) override;

    // Needs the WebGL context to be current.
    void attach(MainScript& script, GlDrawingLayer& drawing);
    // One animation frame.
    void frame();

    WebInput& input() { return *m_input; }
    Sensors* sensors() { return m_sensors.get(); }
    int frameNumber() const { return m_frame; }
    FrameTimer& frameTimer() { return m_timer; }

private:
    void stop(bool leavePage);
    void fitCanvas();
    void setPaused(bool paused);
    void onGesture();

public:
    // Entry point of the page's visibility events.
    void visibilityChanged(bool visible);

private:
    const RunOptions m_options;
    page::Metrics m_metrics;
    RenderScale m_renderScale;
    int m_width, m_height;
    float m_dotsPerInch;
    SafeArea m_safeArea;
    uint32_t m_seed;
    bool m_screenKeptOn = false;
    bool m_quit = false;

    MainScript* m_script = nullptr;
    GlDrawingLayer* m_drawing = nullptr;
    std::unique_ptr<WebInput> m_input;
    std::unique_ptr<WebSensors> m_sensors;
    int m_canvasWidth = 0, m_canvasHeight = 0;
    bool m_hidden = false, m_upright = false, m_paused = false;
    bool m_firstGesture = true;
    std::string m_blockedUrl;

    int m_frame = 0;
    float m_frameTime = 1.0f / 60;
    double m_lastFrame = 0;
    FrameTimer m_timer;
};

}  // namespace platform
