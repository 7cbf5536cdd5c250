#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "platform/common/FramePacer.h"
#include "platform/sdl/BasicHost.h"
#include "platform/sdl/SdlTextEntry.h"

namespace platform {

class GlDrawingLayer;

// The desktop host: a window, SDL's touch and mouse events (the left mouse
// button is a finger of its own), Escape or AC Back as the back key, and
// pause while the window is minimised or has lost the focus.
class WindowHost : public BasicHost {
public:
    WindowHost(const RunOptions& options, GlWindow& window, const GlDrawingLayer& drawing, int screenWidth,
               int screenHeight);

    void setScreenKeptOn(bool keptOn) override;
    // Fast draws at half the window's pixels each way; Sharp and Balanced at all.
    void setRenderDetail(RenderDetail detail) override { m_drawingScale = detail == RenderDetail::Fast ? 0.5f : 1; }
    void openUrl(const std::string& url) override;
    // Text typed into the menus' text fields.
    TypedText* typedText() override { return &m_textEntry; }

protected:
    bool collectFrame(MainScript& script, GlWindow& window) override;
    void finishFrame(GlWindow& window, GlDrawingLayer& drawing) override;

private:
    void handle(const SDL_Event& event, MainScript& script, GlWindow& window);
    void handleWindowEvent(const SDL_WindowEvent& event, MainScript& script);
    void setPaused(bool paused, MainScript& script);
    void addTouch(int64_t finger, TouchPhase phase, float windowX, float windowY, GlWindow& window);
    void cancelAllTouches();
    int64_t fingerFor(SDL_TouchID device, SDL_FingerID finger);

    const GlDrawingLayer& m_drawing;
    SdlTextEntry m_textEntry;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int64_t> m_fingers;
    int64_t m_nextFinger = 1;  // 0 is the mouse
    bool m_mouseDown = false;
    float m_mouseX = 0, m_mouseY = 0;
    bool m_minimised = false, m_focused = true, m_paused = false;
    Uint64 m_lastFrame = 0;
    // Declared before the pacer, which is built from it: members are built in
    // this order, and a pacer built from a rate not yet set did not pace.
    int m_pacedRate = 60;
    FramePacer m_pacer;
};

}  // namespace platform
