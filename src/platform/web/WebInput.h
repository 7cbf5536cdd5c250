#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

class GlDrawingLayer;

// Touches, the mouse and the keyboard from the page's events, gathered
// between frames and handed over a frame at a time. Every finger of a touch
// screen is a finger of its own; the mouse's left button is finger 0, as on
// the desktop. Positions are in the game's picture pixels with y from the
// bottom edge, as a phone reports them. Escape, a back key and the
// browser's back navigation are the back key.
class WebInput {
public:
    // `pixelRatio`: device pixels per CSS pixel; `picture`: the size the
    // game draws at; `drawing` places that picture on the canvas.
    WebInput(double pixelRatio, int pictureWidth, int pictureHeight, const GlDrawingLayer& drawing);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Called inside the handler of a touch's or a click's end, where the
    // browser lets a page ask for full screen, sensors or a new tab.
    void setGestureHandler(std::function<void()> handler) { m_gesture = std::move(handler); }

    // Canvas pixels per CSS pixel, when the canvas is resized.
    void setCanvasScale(double scale) { m_pixelRatio = scale; }

    // Moves what arrived since the last call into this frame's lists.
    void beginFrame();
    const std::vector<TouchEvent>& touches() const { return m_touches; }
    const std::vector<KeyEvent>& keys() const { return m_keys; }
    bool backPressed() const { return m_back; }

    // Releases every finger, the mouse and every key held, as events of the
    // next frame: used when the page is hidden or turned, since their own
    // ends never come.
    void releaseAll();
    void historyBack() { m_pendingBack = true; }

    // +1 while only `positive` is held, -1 while only `negative` is.
    int heldKeys(const char* positive, const char* negative) const;

    // Entry points of the page's event callbacks.
    void touch(TouchPhase phase, long identifier, double cssX, double cssY);
    void mouse(TouchPhase phase, double cssX, double cssY);
    bool mouseHeld() const { return m_mouseDown; }
    // True when the page should not also act on the key.
    bool key(const std::string& name, bool down, bool repeat);
    void gesture() {
        if (m_gesture) m_gesture();
    }

private:
    void addTouch(int64_t finger, TouchPhase phase, double cssX, double cssY);

    double m_pixelRatio;
    int m_pictureWidth, m_pictureHeight;
    const GlDrawingLayer& m_drawing;
    std::function<void()> m_gesture;

    std::vector<TouchEvent> m_pendingTouches, m_touches;
    std::vector<KeyEvent> m_pendingKeys, m_keys;
    bool m_pendingBack = false, m_back = false;

    std::map<long, int64_t> m_fingers;  // the browser's touch identifier to ours
    std::map<int64_t, TouchEvent> m_lastSeen;
    int64_t m_nextFinger = 1;  // 0 is the mouse
    bool m_mouseDown = false;
    std::set<std::string> m_heldKeys;
};

}  // namespace platform
