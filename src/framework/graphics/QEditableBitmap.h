#pragma once

#include "framework/graphics/QBitmap.h"

// A bitmap whose pixels the program writes.
class QEditableBitmap : public QBitmap {
public:
    explicit QEditableBitmap(std::shared_ptr<QTexture> texture) : QBitmap(std::move(texture)) {}
    // A new w x h texture with mip levels, recorded as made at run time.
    QEditableBitmap(int w, int h);

    // The inverse of getPixels (same indexing, same row flip), uploaded once.
    void setPixels(const std::vector<int32_t>& p, int x, int y, int w, int h);
};
