#pragma once

#include <string>

namespace platform::page {

// What the page's surroundings are as the game starts, in CSS pixels.
struct Metrics {
    double cssWidth = 0, cssHeight = 0;
    double pixelRatio = 1;
    // A touch screen is the main pointer (a phone or a tablet).
    bool coarsePointer = false;
    // The screen's rounded corners and cut-outs (CSS env(safe-area-inset-*)).
    double insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
};

Metrics metrics();
// The address's query, with its leading '?' ("" when there is none).
std::string query();
// screen.orientation.angle (or the older window.orientation), degrees.
int screenAngle();

// Things only a user's gesture may ask for: called from inside a touch or
// click handler. Each does nothing where the browser lacks it.
void enterLandscape();                      // full screen, then screen.orientation.lock("landscape")
void askForMotion();                        // iOS Safari's DeviceMotionEvent.requestPermission()
bool openInNewTab(const std::string& url);  // false when the browser blocked it

// The browser's audio (emscripten's OpenAL plays through Web Audio) starts
// silent until a tap: called from inside one, it starts it. `suspendAudio`
// holds it while the page is hidden and lets it go on afterwards.
void unlockAudio();
void suspendAudio(bool suspended);

// The screen kept on through the Wake Lock API (taken again when the page
// comes back into view, as browsers drop it when it is hidden).
void keepScreenOn(bool keptOn);

// The browser's back navigation becomes the game's back key: one history
// entry of the game's stays on top of the page's own, put there as the game
// starts and again after every back, so that a back never leaves the page
// while the game shows. Popping it calls `skyfray_history_back`. Browsers may
// skip, in their own back button, entries a page added before the player
// touched it; a tap puts the entry there again (when it is not there
// already), which the browser then keeps.
void catchHistoryBack();
void armHistoryBack();
// Leaves the page for the one before it in the tab's history, where there is
// one (the player answered Yes to the exit question).
void leave();

// Covers the game with a message (the game has stopped, or cannot start).
void showProblem(const std::string& text);

// Tells the page that the first frame is drawn (it hides the loading screen).
void firstFrameDrawn();

// One line in the browser's console.
void log(const std::string& line);

}  // namespace platform::page
