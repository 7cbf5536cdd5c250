#pragma once

#include "game/models/ObjImage.h"

// Loads the packaged images as drawable bitmaps: what the game installs once
// it has a drawing layer to show them on.
class BitmapImages : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override;
    ObjImage createDestroyedImage(QContext* context, const ObjImage& image, const ObjImage* mask) override;
    bool pixel(const ObjImage& image, int x, int y, uint8_t rgba[4]) override;
};
