#pragma once

#include <string>
#include <vector>

#include "game/models/PackagedImageSizes.h"

// Packaged images decoded into bitmaps that can be drawn, for the tools that
// draw or inspect the content (the content check and the contact sheets). A
// missing image costs no log line, since models probe for numbered images
// that need not be there; every name asked for in vain is kept instead.
class DecodedImages : public PackagedImageSizes {
public:
    ObjImage load(const std::string& name, float scale) override;
    // The image at half brightness, drawn by the painter.
    ObjImage createDestroyedImage(QContext* context, const ObjImage& image, const ObjImage* mask) override;
    bool pixel(const ObjImage& image, int x, int y, uint8_t rgba[4]) override;

    // Names asked for that are not in the content, in the order asked; the
    // caller takes them.
    std::vector<std::string> takeMissing();

private:
    std::vector<std::string> m_missing;
};
