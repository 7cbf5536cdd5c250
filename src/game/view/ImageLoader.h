#pragma once

#include <memory>
#include <string>

class QBitmap;

// How the game loads an image for this screen: the world's images at the
// world's scale, the interface's at the interface's, and an image a finger
// taps never smaller than a touch.
struct ImageLoader {
    float scale = 1;    // the world's drawing scale
    float uiScale = 1;  // the interface's, over the world's
    float touch = 0;    // the least side, in pixels, of what a finger taps

    std::shared_ptr<QBitmap> loadPixmap(const std::string& name, float k = 1) const;
    std::shared_ptr<QBitmap> loadUiPixmap(const std::string& name, float k = 1) const;
    // As loadUiPixmap, but enlarged where its smaller side would be under
    // the touch size.
    std::shared_ptr<QBitmap> loadTouchPixmap(const std::string& name, float k = 1) const;
};
