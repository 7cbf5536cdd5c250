#pragma once

#include "framework/geometry/QRectF.h"
#include "game/models/ObjImage.h"

// An on-screen button: its image, and the screen rectangle the image covers.
struct Button {
    Button(ObjImage image, float x, float y)
        : pixmap(std::move(image)), rect(x, y, static_cast<float>(pixmap.width), static_cast<float>(pixmap.height)) {}

    ObjImage pixmap;
    QRectF rect;
};
