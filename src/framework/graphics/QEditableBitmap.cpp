/*
 * Makes run-time textures and copies pixel arrays into them row by row, with a single upload after
 * the last pixel.
 */
#include "framework/graphics/QEditableBitmap.h"

namespace {

std::shared_ptr<QTexture> recordedTexture(int w, int h) {
    auto texture = std::make_shared<QTexture>(w, h, nullptr, true, platform::WrapMode::Clamp);
    QBitmap::recordTexture(texture);
    return texture;
}

}  // namespace

QEditableBitmap::QEditableBitmap(int w, int h) : QBitmap(recordedTexture(w, h)) {}

void QEditableBitmap::setPixels(const std::vector<int32_t>& p, int x, int y, int w, int h) {
    if (!pixelRequestFits(p.size(), x, y, w, h, "setPixels")) return;
    // Array rows run from the top, texture rows from the bottom: in a texture 8 high, r = 0 is
    // written to row 7.
    const int top = m_texture->height() - 1;
    for (int r = y; r < y + h; ++r)
        for (int c = 0; c < w; ++c)
            m_texture->setPacked(x + c, top - r, static_cast<uint32_t>(p[static_cast<size_t>(r - y) * w + c]));
    m_texture->apply();
}
