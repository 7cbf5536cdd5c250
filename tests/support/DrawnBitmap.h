#pragma once

// Test pictures made from a formula, so that a golden test shows what each
// pixel should be without an image file.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/graphics/QEditableBitmap.h"

// A w x h bitmap whose pixel (x, y from the top) is f(x, y), packed as the
// bitmap stores its pixels.
inline std::shared_ptr<QEditableBitmap> drawnBitmap(int w, int h, const std::function<uint32_t(int, int)>& f) {
    auto bitmap = std::make_shared<QEditableBitmap>(w, h);
    std::vector<int32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = static_cast<int32_t>(f(x, y));
    bitmap->setPixels(pixels, 0, 0, w, h);
    return bitmap;
}
