/*
 * Passes requests on to the wrapped loader and collects the names that fail, repeats included,
 * until taken.
 */
#include "game/tools/DecodedImages.h"

ObjImage DecodedImages::load(const std::string& name, float scale) {
    ObjImage image = m_packaged.load(name, scale);
    if (!image) m_missing.push_back(name);
    return image;
}

std::vector<std::string> DecodedImages::takeMissing() {
    std::vector<std::string> missing;
    missing.swap(m_missing);
    return missing;
}
