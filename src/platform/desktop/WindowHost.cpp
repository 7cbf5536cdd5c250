/*
 * Runs the game in a desktop window, turning SDL events into the touches and keys its base class
 * takes. collectFrame measures the time since the last frame and drains the event queue;
 * finishFrame swaps the buffers and waits until the next frame is due. Mouse and fingers share one
 * path through addTouch, which maps window positions to the game's picture. Minimising and focus
 * are kept as separate flags from which the pause state is worked out, and pausing cancels the
 * touches still held.
 */
#include "platform/desktop/WindowHost.h"

#include <algorithm>
#include <string>

#include "framework/shell/MainScript.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/GlWindow.h"

namespace platform {

namespace {

// Real fingers are numbered from 1, so the mouse can be held along with them without sharing a
// number.
constexpr int64_t MOUSE_FINGER = 0;

}  // namespace

// A density given in the options is used as it is. Otherwise a display of 96 dots per inch with a
// framebuffer scale of 1 gives 96 * 1 * 2 = 192.
WindowHost::WindowHost(const RunOptions& options, GlWindow& window, const GlDrawingLayer& drawing, int screenWidth,
                       int screenHeight)
    : BasicHost(options, screenWidth, screenHeight,
                // Desktop screens are seen from twice a phone's distance.
                options.dotsPerInch.value_or(window.displayDotsPerInch() * window.framebufferScale() * 2)),
      m_drawing(drawing),
      m_lastFrame(SDL_GetPerformanceCounter()),
      m_pacer(SDL_GetPerformanceFrequency(), m_pacedRate) {
    stopOnSignals();
    int width = 0, height = 0;
    window.framebufferSize(width, height);
    log("skyfray: drawing at " + std::to_string(width) + "x" + std::to_string(height) + " for a layout of " +
        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + ", " +
        (window.vsync() ? "vertical sync asked for" : "no vertical sync") + ", frames paced to the game's rate");
}

void WindowHost::setScreenKeptOn(bool keptOn) {
    BasicHost::setScreenKeptOn(keptOn);
    if (keptOn)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void WindowHost::openUrl(const std::string& url) {
    // SDL hands the address to the desktop's opener directly, never to a shell.
    if (SDL_OpenURL(url.c_str()) != 0) log("cannot open " + url + ": " + SDL_GetError());
}

bool WindowHost::collectFrame(MainScript& script, GlWindow& window) {
    Uint64 now = SDL_GetPerformanceCounter();
    // Subtracted as integer ticks first: the counter itself can be too large for a float to hold
    // exactly.
    float seconds = static_cast<float>(now - m_lastFrame) / static_cast<float>(SDL_GetPerformanceFrequency());
    m_lastFrame = now;
    // After a long stall the game moves on by LONGEST_FRAME_SECONDS at most, not by the whole gap.
    m_frameTime = std::min(seconds, LONGEST_FRAME_SECONDS);

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) return false;
        handle(event, script, window);
    }
    return !m_quit;
}

void WindowHost::finishFrame(GlWindow& window, GlDrawingLayer&) {
    window.swap();
    if (m_paused) {
        SDL_Delay(50);  // minimised windows do not wait for the display
        return;
    }
    // Vertical sync, where the driver really gives it, has already waited in
    // the swap and leaves nothing to wait here; without it (Xvfb, software
    // GL) the pacer keeps the window from drawing frames nobody sees.
    if (m_targetFrameRate != m_pacedRate) {
        // The pacer is built for one rate, so a changed target needs a new one.
        m_pacedRate = m_targetFrameRate;
        m_pacer = FramePacer(SDL_GetPerformanceFrequency(), m_pacedRate);
    }
    const Uint64 wait = m_pacer.waitBeforeNextFrame(SDL_GetPerformanceCounter());
    // Rounds down: at 1,000,000 ticks a second, a wait of 15,900 ticks sleeps 15 ms, and a wait
    // under 1 ms does not sleep at all.
    const Uint64 milliseconds = wait * 1000 / SDL_GetPerformanceFrequency();
    if (milliseconds > 0) SDL_Delay(static_cast<Uint32>(milliseconds));
}

void WindowHost::handle(const SDL_Event& event, MainScript& script, GlWindow& window) {
    // An event the text entry takes goes no further, so it does not also act as a game key.
    if (m_textEntry.handle(event)) return;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window, script);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(true, script);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(false, script);
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; the game gets just the first.
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_F11 ||
                (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))) {
                window.toggleFullscreen();
                break;
            }
            addKey(SDL_GetKeyName(event.key.keysym.sym), true);
            break;
        case SDL_KEYUP:
            addKey(SDL_GetKeyName(event.key.keysym.sym), false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id. They already arrive as
            // finger events and would count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            m_mouseDown = true;
            addTouch(MOUSE_FINGER, TouchPhase::Began, static_cast<float>(event.button.x),
                     static_cast<float>(event.button.y), window);
            break;
        case SDL_MOUSEMOTION:
            // Moving the mouse with no button held is not a touch.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown) break;
            addTouch(MOUSE_FINGER, TouchPhase::Moved, static_cast<float>(event.motion.x),
                     static_cast<float>(event.motion.y), window);
            break;
        case SDL_MOUSEBUTTONUP:
            // The press may already have been cancelled by a pause; its late release must not end
            // the touch a second time.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
                break;
            m_mouseDown = false;
            addTouch(MOUSE_FINGER, TouchPhase::Ended, static_cast<float>(event.button.x),
                     static_cast<float>(event.button.y), window);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int windowWidth = 0, windowHeight = 0;
            // Finger positions come as fractions of the window, mouse positions in window units.
            // In a window 800 wide, 0.5 becomes 400, which is what addTouch expects.
            SDL_GetWindowSize(window.window(), &windowWidth, &windowHeight);
            TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Began
                               : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                : TouchPhase::Ended;
            int64_t finger = fingerFor(event.tfinger.touchId, event.tfinger.fingerId);
            // Forgotten once lifted, so the next touch gets a new number even if SDL uses its
            // finger id again.
            if (phase == TouchPhase::Ended) m_fingers.erase({event.tfinger.touchId, event.tfinger.fingerId});
            addTouch(finger, phase, event.tfinger.x * static_cast<float>(windowWidth),
                     event.tfinger.y * static_cast<float>(windowHeight), window);
            break;
        }
        default:
            break;
    }
}

void WindowHost::handleWindowEvent(const SDL_WindowEvent& event, MainScript& script) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            m_minimised = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            break;
        default:
            return;
    }
    // Both conditions must clear: a window restored without the focus stays paused.
    setPaused(m_minimised || !m_focused, script);
}

void WindowHost::setPaused(bool paused, MainScript& script) {
    // Minimising often takes the focus too; the second event finds the state unchanged, and the
    // game is told once.
    if (paused == m_paused) return;
    m_paused = paused;
    // A finger or button held when the window went away is never released by
    // its own event: release it here so no button stays pressed.
    if (paused) cancelAllTouches();
    pauseApplication(script, paused);
}

void WindowHost::addTouch(int64_t finger, TouchPhase phase, float windowX, float windowY, GlWindow& window) {
    // Into the part of the framebuffer the frame is drawn on.
    float scale = window.framebufferScale() * m_drawingScale;
    float x = 0, y = 0;
    // With a framebuffer scale of 2 and Fast's drawing scale of 0.5, the factor is 1: window x 300
    // stays 300 before the letterbox is taken into account.
    m_drawing.letterbox().toPicture(windowX * scale, windowY * scale, static_cast<float>(screenWidth()),
                                    static_cast<float>(screenHeight()), x, y);
    // Kept so that cancelAllTouches can end the press where the mouse last was.
    if (finger == MOUSE_FINGER) {
        m_mouseX = x;
        m_mouseY = y;
    }
    // SDL counts y down from the top, touches count it up from the bottom: on a screen 720 high, y
    // 100 becomes 620.
    m_touches.push_back(TouchEvent{finger, phase, x, static_cast<float>(screenHeight()) - y});
}

void WindowHost::cancelAllTouches() {
    // No position is stored for fingers, so their cancel carries 0, 0.
    for (const auto& held : m_fingers) m_touches.push_back(TouchEvent{held.second, TouchPhase::Cancelled, 0, 0});
    m_fingers.clear();
    if (m_mouseDown) {
        m_touches.push_back(
            TouchEvent{MOUSE_FINGER, TouchPhase::Cancelled, m_mouseX, static_cast<float>(screenHeight()) - m_mouseY});
        m_mouseDown = false;
    }
}

int64_t WindowHost::fingerFor(SDL_TouchID device, SDL_FingerID finger) {
    auto found = m_fingers.find({device, finger});
    if (found != m_fingers.end()) return found->second;
    // Numbers are handed out in rising order and not reused, so a new touch is not mistaken for an
    // earlier one.
    int64_t id = m_nextFinger++;
    m_fingers[{device, finger}] = id;
    return id;
}

}  // namespace platform
