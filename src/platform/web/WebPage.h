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

// The screen kept on through the Wake Lock API (taken again when the page
// comes back into view, as browsers drop it when it is hidden).
void keepScreenOn(bool keptOn);

// The browser's back navigation becomes the game's back key: one history
// entry is put on top, and each time it is popped `skyfray_history_back`
// is called and the entry put back.
void catchHistoryBack();

// Tells the page that the first frame is drawn (it hides the loading screen).
void firstFrameDrawn();

// One line in the browser's console.
void log(const std::string& line);

}  // namespace platform::page
