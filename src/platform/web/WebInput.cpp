/*
 * Turns the browser's touch, mouse, key and blur callbacks into queued events in the game's own
 * coordinates. Each callback gets the object back through its data pointer and calls an entry
 * point, which appends to a pending list; beginFrame swaps those lists with the ones the game
 * reads, so whatever arrives later waits for the next call. Beside the queues, the object
 * remembers which fingers, button and keys are down, so that releaseAll can end each of them when
 * the window loses focus.
 */
#include "platform/web/WebInput.h"

#include <emscripten/html5.h>

#include "platform/gl/GlDrawingLayer.h"
#include "platform/web/KeyNames.h"

namespace platform {

namespace {

constexpr int64_t MOUSE_FINGER = 0;
constexpr const char* CANVAS = "#canvas";

EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* data) {
    auto* input = static_cast<WebInput*>(data);
    const TouchPhase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                             : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                             : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                                       : TouchPhase::Cancelled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The event also lists fingers that merely rest on the screen. Without this test, a second
        // finger landing would begin the first one again under a new number.
        if (point.isChanged)
            input->touch(phase, point.identifier, static_cast<double>(point.targetX),
                         static_cast<double>(point.targetY));
    }
    // Runs once per event, after the ends are queued, however many fingers lifted; a cancelled
    // touch does not count as a gesture.
    if (phase == TouchPhase::Ended) input->gesture();
    // Taken from the page: no scrolling, zooming or mouse events made up from touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int eventType, const EmscriptenMouseEvent* event, void* data) {
    auto* input = static_cast<WebInput*>(data);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!input->mouseHeld()) return EM_FALSE;
        input->mouse(TouchPhase::Moved, event->targetX, event->targetY);
        return EM_TRUE;
    }
    if (event->button != 0) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
    // A release with no press on record, or one whose press releaseAll has already cancelled, is
    // dropped here, so finger 0 is not ended twice.
    if (!down && !input->mouseHeld()) return EM_FALSE;
    input->mouse(down ? TouchPhase::Began : TouchPhase::Ended, event->targetX, event->targetY);
    if (!down) input->gesture();
    return EM_TRUE;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* data) {
    const std::string name = keyNameOf(event->key, event->code);
    if (name.empty()) return EM_FALSE;
    return static_cast<WebInput*>(data)->key(name, eventType == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat) ? EM_TRUE
                                                                                                         : EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* data) {
    static_cast<WebInput*>(data)->releaseAll();
    return EM_FALSE;
}

}  // namespace

// The callbacks keep the bare `this`, so the object must stay at one address for as long as they
// are registered.
WebInput::WebInput(double pixelRatio, int pictureWidth, int pictureHeight, const GlDrawingLayer& drawing)
    : m_pixelRatio(pixelRatio), m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight), m_drawing(drawing) {
    emscripten_set_touchstart_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(CANVAS, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(CANVAS, this, EM_TRUE, onMouse);
    // The canvas fills the window, so a held button never leaves it.
    emscripten_set_mousemove_callback(CANVAS, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(CANVAS, this, EM_TRUE, onMouse);
    // Keys are listened for on the window, because a canvas gets key events only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

// Removes every listener set through html5.h, other objects' included, so nothing that still needs
// one may outlive this object.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

void WebInput::beginFrame() {
    // After the swap the pending list holds the previous frame's events, hence the clear. Swapping
    // also lets both vectors keep their storage from frame to frame.
    m_touches.swap(m_pendingTouches);
    m_pendingTouches.clear();
    m_keys.swap(m_pendingKeys);
    m_pendingKeys.clear();
    m_back = m_pendingBack;
    m_pendingBack = false;
}

void WebInput::touch(TouchPhase phase, long identifier, double cssX, double cssY) {
    auto found = m_fingers.find(identifier);
    if (phase == TouchPhase::Began || found == m_fingers.end()) {
        // A move or an end of a finger never seen going down (it went down
        // before the page was ready) is not the game's.
        if (phase != TouchPhase::Began) return;
        // Browsers may reuse an identifier once its finger lifts, so each press takes a fresh
        // number: identifier 0 pressed, lifted and pressed again is finger 1, then finger 2.
        found = m_fingers.insert_or_assign(identifier, m_nextFinger++).first;
    }
    // Copied out first, since the erase below invalidates `found`.
    const int64_t finger = found->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_fingers.erase(found);
    addTouch(finger, phase, cssX, cssY);
}

void WebInput::mouse(TouchPhase phase, double cssX, double cssY) {
    if (phase == TouchPhase::Began) m_mouseDown = true;
    if (phase == TouchPhase::Ended) m_mouseDown = false;
    addTouch(MOUSE_FINGER, phase, cssX, cssY);
}

void WebInput::addTouch(int64_t finger, TouchPhase phase, double cssX, double cssY) {
    float x = 0, y = 0;
    m_drawing.letterbox().toPicture(static_cast<float>(cssX * m_pixelRatio), static_cast<float>(cssY * m_pixelRatio),
                                    static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight), x, y);
    // The flip puts the origin at the bottom: in a picture 720 high, a y of 100 from the top
    // becomes 620.
    const TouchEvent event{finger, phase, x, static_cast<float>(m_pictureHeight) - y};
    m_pendingTouches.push_back(event);
    // Only fingers still down stay in m_lastSeen, each with its latest position, which is where
    // releaseAll cancels it.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        m_lastSeen.erase(finger);
    else
        m_lastSeen[finger] = event;
}

bool WebInput::key(const std::string& name, bool down, bool repeat) {
    // A repeat queues nothing, but the page must still be told to leave the key alone, or holding
    // it would go on acting on the page.
    if (repeat) return keyTakenFromPage(name);
    if (down)
        m_heldKeys.insert(name);
    else
        m_heldKeys.erase(name);
    m_pendingKeys.push_back(KeyEvent{name, down});
    if (down && (name == "Escape" || name == "AC Back")) m_pendingBack = true;
    return keyTakenFromPage(name) || name == "AC Back";
}

void WebInput::releaseAll() {
    for (const auto& held : m_lastSeen) {
        TouchEvent cancelled = held.second;
        cancelled.phase = TouchPhase::Cancelled;
        m_pendingTouches.push_back(cancelled);
    }
    m_lastSeen.clear();
    // With the map empty, a late move or end of a cancelled finger is unknown to touch, which
    // ignores it.
    m_fingers.clear();
    m_mouseDown = false;
    for (const std::string& name : m_heldKeys) m_pendingKeys.push_back(KeyEvent{name, false});
    m_heldKeys.clear();
}

// Reads the live set, not the frame's list, so a press counts before the next beginFrame. With
// both keys held the result is 1 - 1 = 0.
int WebInput::heldKeys(const char* positive, const char* negative) const {
    return (m_heldKeys.count(positive) ? 1 : 0) - (m_heldKeys.count(negative) ? 1 : 0);
}

}  // namespace platform
