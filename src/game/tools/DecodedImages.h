#pragma once

#include <string>
#include <vector>

#include "game/models/ObjImage.h"

// The game's packaged bitmaps, for the tools that draw or inspect the
// content (the content check and the contact sheets), keeping the name of
// every image asked for in vain. A missing image costs no log line, since
// models probe for numbered images that need not be there; the check decides
// which of them count.
class DecodedImages : public ObjImageLoader {
public:
    // Wraps the loader installed now (the packaged bitmaps).
    DecodedImages() : m_packaged(ObjImageLoader::current()) {}

    ObjImage load(const std::string& name, float scale) override;
    ObjImage createDestroyedImage(QContext* context, const ObjImage& image, const ObjImage* mask) override {
        return m_packaged.createDestroyedImage(context, image, mask);
    }

    // Names asked for that are not in the content, in the order asked; the
    // caller takes them.
    std::vector<std::string> takeMissing();

private:
    ObjImageLoader& m_packaged;
    std::vector<std::string> m_missing;
};
