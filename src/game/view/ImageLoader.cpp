/*
 * Loads bitmaps at half the given scales, and reloads a touch image larger when its first load
 * comes out too small for a finger.
 */
#include "game/view/ImageLoader.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"

std::shared_ptr<QBitmap> ImageLoader::loadPixmap(const std::string& name, float k) const {
    return QBitmap::load(name, scale * 0.5f * k);
}

std::shared_ptr<QBitmap> ImageLoader::loadUiPixmap(const std::string& name, float k) const {
    return QBitmap::load(name, scale * 0.5f * uiScale * k);
}

std::shared_ptr<QBitmap> ImageLoader::loadTouchPixmap(const std::string& name, float k) const {
    std::shared_ptr<QBitmap> bitmap = loadUiPixmap(name, k);
    if (!bitmap) return bitmap;
    const int smaller = std::min(bitmap->w, bitmap->h);
    // A hair over, so that rounding the size down still leaves the minimum.
    const float needed = touch + 0.5f;
    if (smaller <= 0 || static_cast<float>(smaller) >= needed) return bitmap;
    // Loaded again from its name at a larger factor: a smaller side of 30 with touch 48 gives 48.5
    // / 30, about 1.62.
    return loadUiPixmap(name, k * needed / static_cast<float>(smaller));
}
