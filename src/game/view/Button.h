#pragma once

#include <memory>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/QBitmap.h"

// An on-screen button: its image, and the screen rectangle the image covers.
struct Button {
    Button(std::shared_ptr<QBitmap> image, float x, float y)
        : pixmap(std::move(image)),
          rect(x, y, pixmap ? static_cast<float>(pixmap->width()) : 0,
               pixmap ? static_cast<float>(pixmap->height()) : 0) {}

    std::shared_ptr<QBitmap> pixmap;
    QRectF rect;
};
