/*
 * Runs the game inside the browser's frame loop and turns the page's events into pauses, input and
 * sound changes. The constructor fixes the layout size from the page's metrics; attach then makes
 * the input and sensors, and until it has run frame() does nothing. Each frame fits the canvas,
 * collects input, runs the script between the drawing layer's beginFrame and endFrame, and hands
 * the timing to the render scale. Being hidden and being upright are two causes of one pause,
 * while m_quit stops the frames for good.
 */
#include "platform/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "framework/shell/MainScript.h"
#include "platform/gl/GlDrawingLayer.h"

#ifndef SKYFRAY_VERSION
#define SKYFRAY_VERSION "0.0.0"
#endif

namespace platform {

namespace {

constexpr const char* CANVAS = "#canvas";
// A phone's screen has about 160 CSS pixels to the inch; a desktop's 96,
// seen from twice a phone's distance.
constexpr double PHONE_CSS_PIXELS_PER_INCH = 160;
constexpr double DESKTOP_CSS_PIXELS_PER_INCH = 96 * 2;

uint32_t clockSeed() { return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

// Rounds to the nearest pixel and never gives less than 1, so an element with no size still has a
// valid canvas: 411.4 CSS pixels at ratio 2 are 822.8, so 823.
int devicePixels(double cssPixels, double ratio) {
    return std::max(1, static_cast<int>(std::lround(cssPixels * ratio)));
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
    static_cast<WebHost*>(host)->visibilityChanged(!event->hidden);
    return EM_FALSE;
}

bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

}  // namespace

// Members are set in the order the header declares them, so m_renderScale must stay declared
// before the sizes that ask it for layoutRatio(), and m_width and m_height before m_safeArea.
WebHost::WebHost(const RunOptions& options, const page::Metrics& metrics)
    : m_options(options),
      m_metrics(metrics),
      m_renderScale(metrics.pixelRatio, metrics.coarsePointer),
      // Laid out for the landscape size of the window, even when the page
      // opens upright: it is played turned.
      m_width(devicePixels(std::max(metrics.cssWidth, metrics.cssHeight), m_renderScale.layoutRatio())),
      m_height(devicePixels(std::min(metrics.cssWidth, metrics.cssHeight), m_renderScale.layoutRatio())),
      m_dotsPerInch(
          static_cast<float>((metrics.coarsePointer ? PHONE_CSS_PIXELS_PER_INCH : DESKTOP_CSS_PIXELS_PER_INCH) *
                             m_renderScale.layoutRatio())),
      m_safeArea{0, 0, static_cast<float>(m_width), static_cast<float>(m_height)},
      m_seed(options.seed ? *options.seed : clockSeed()) {
    // Insets are measured for the way the page is held now, so they fit the landscape layout only
    // if it opened that way; otherwise the safe area stays the whole picture. With a left inset of
    // 44 and a ratio of 2, x becomes 88 and the width loses 88, plus the right inset's share.
    if (metrics.cssWidth >= metrics.cssHeight) {
        const float ratio = static_cast<float>(m_renderScale.layoutRatio());
        m_safeArea.x = static_cast<float>(metrics.insetLeft) * ratio;
        m_safeArea.y = static_cast<float>(metrics.insetTop) * ratio;
        m_safeArea.width -= static_cast<float>(metrics.insetLeft + metrics.insetRight) * ratio;
        m_safeArea.height -= static_cast<float>(metrics.insetTop + metrics.insetBottom) * ratio;
    }
}

// The order matters: the sensors hold on to the input, and fitCanvas comes last because it sets
// the input's scale and may pause the script.
void WebHost::attach(MainScript& script, GlDrawingLayer& drawing) {
    m_script = &script;
    m_drawing = &drawing;
    m_input = std::make_unique<WebInput>(m_renderScale.layoutRatio(), m_width, m_height, drawing);
    m_input->setGestureHandler([this] { onGesture(); });
    m_sensors = std::make_unique<WebSensors>(*m_input);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    page::catchHistoryBack();
    fitCanvas();
}

std::string WebHost::version() const { return SKYFRAY_VERSION; }

void WebHost::log(std::string_view line) { page::log(std::string(line)); }

void WebHost::setScreenKeptOn(bool keptOn) {
    if (keptOn == m_screenKeptOn) return;
    m_screenKeptOn = keptOn;
    page::keepScreenOn(keptOn);
}

// The new ratio reaches the canvas when the next frame calls fitCanvas; here it is only worked out
// for the log.
void WebHost::setRenderDetail(RenderDetail detail) {
    if (detail == m_renderScale.detail()) return;
    m_renderScale.setDetail(detail);
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", m_renderScale.canvasRatio(emscripten_get_device_pixel_ratio()));
    log(std::string("skyfray: the picture setting draws at ") + ratio + " device pixels per CSS pixel");
}

void WebHost::quit() { stop(true); }

void WebHost::quitWithFailure() { stop(false); }

// The first call decides: after quitWithFailure a later quit no longer leaves the page. Setting
// m_quit also keeps frame() from drawing if it is called again.
void WebHost::stop(bool leavePage) {
    if (m_quit) return;
    m_quit = true;
    log("skyfray: the game has stopped");
    page::showProblem("The game has stopped. Reload the page to start again.");
    emscripten_cancel_main_loop();
    if (leavePage) page::leave();
}

void WebHost::openUrl(const std::string& url) {
    // Only web pages: a script address would run inside a tab of ours.
    if (!isWebAddress(url)) {
        log("cannot open " + url + ": not a web address");
        return;
    }
    // A browser that only opens tabs straight from a tap gets it at the next one.
    if (!page::openInNewTab(url)) m_blockedUrl = url;
}

// Runs inside the browser's own tap or click handler, since full screen, the motion question and
// new tabs may be refused outside one.
void WebHost::onGesture() {
    page::unlockAudio();
    page::armHistoryBack();
    if (m_firstGesture) {
        m_firstGesture = false;
        if (m_metrics.coarsePointer) page::enterLandscape();
        page::askForMotion();
    }
    if (!m_blockedUrl.empty()) {
        // Taken out before the attempt, so a blocked address gets one more try and is then
        // dropped. clear() is needed because a moved-from string may still hold text.
        const std::string url = std::move(m_blockedUrl);
        m_blockedUrl.clear();
        if (!page::openInNewTab(url)) log("cannot open " + url + ": the browser blocked the new tab");
    }
}

// Sound follows the page's visibility alone; a phone held upright pauses the game without
// suspending the audio.
void WebHost::visibilityChanged(bool visible) {
    m_hidden = !visible;
    page::suspendAudio(m_hidden);
    setPaused(m_hidden || m_upright);
}

void WebHost::setPaused(bool paused) {
    if (paused == m_paused || !m_script) return;
    m_paused = paused;
    if (paused) m_input->releaseAll();
    // The time spent away is not played.
    else
        m_lastFrame = emscripten_performance_now();
    m_script->applicationPaused(paused);
}

void WebHost::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = m_renderScale.canvasRatio(emscripten_get_device_pixel_ratio());
    const int width = devicePixels(cssWidth, ratio), height = devicePixels(cssHeight, ratio);
    if (width != m_canvasWidth || height != m_canvasHeight) {
        m_canvasWidth = width;
        m_canvasHeight = height;
        emscripten_set_canvas_element_size(CANVAS, width, height);
        // Taken from the rounded width rather than from `ratio`, so pointer positions match the
        // real canvas: 823 / 411.4 is about 2.0005. The floor of 1 keeps a zero width from
        // dividing by zero.
        m_input->setCanvasScale(static_cast<double>(width) / std::max(cssWidth, 1.0));
    }
    const bool upright = m_metrics.coarsePointer && cssHeight > cssWidth;
    if (upright != m_upright) {
        m_upright = upright;
        setPaused(m_hidden || m_upright);
    }
}

void WebHost::frame() {
    if (m_quit || !m_script) return;
    const double start = emscripten_performance_now();
    const double interval = m_frame == 0 ? 0 : start - m_lastFrame;
    // The first frame has no earlier one to measure from and counts as 1/60 s; later ones are
    // capped, so a long stall does not become one huge step.
    m_frameTime = m_frame == 0 ? 1.0f / 60 : std::min(static_cast<float>(interval / 1000), LONGEST_FRAME_SECONDS);
    m_lastFrame = start;

    // Comes before the input's beginFrame, so that fingers and keys released by a pause found here
    // already reach the script in this frame.
    fitCanvas();
    m_input->beginFrame();
    m_sensors->sampleControllers();
    m_drawing->beginFrame(m_canvasWidth, m_canvasHeight);
    m_script->update();
    m_script->beforeCull();
    m_script->afterRender();
    m_drawing->endFrame();

    // Two different times: how long this call worked, and how long since the previous frame began.
    if (m_frame > 0) m_timer.add(emscripten_performance_now() - start, interval);
    // Time away (paused, hidden) says nothing of how fast frames are drawn.
    if (m_frame > 0 && !m_paused && m_renderScale.frame(interval)) {
        char ratio[16];
        std::snprintf(ratio, sizeof ratio, "%.2f", m_renderScale.canvasRatio(emscripten_get_device_pixel_ratio()));
        log(std::string("skyfray: frames run late: drawing at ") + ratio + " device pixels per CSS pixel");
    }
    if (m_frame == 0) page::firstFrameDrawn();
    ++m_frame;
}

}  // namespace platform
