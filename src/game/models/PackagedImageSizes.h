#pragma once

#include <cstdint>
#include <vector>

#include "game/models/ObjImage.h"

// Knows the packaged images by their size alone, read from the PNG or JPEG
// header: enough for the physics, the layout of strips and bases, and the
// runner, before any bitmap is decoded for drawing.
class PackagedImageSizes : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override;
    ObjImage createDestroyedImage(QContext*, const ObjImage& image, const ObjImage*) override { return image; }

    // Width and height in the header of a PNG or JPEG file; false for
    // anything else or a truncated header.
    static bool readSize(const std::vector<uint8_t>& bytes, int& width, int& height);
};
