/*
 * Keeps a texture's pixels in memory beside a copy in the drawing layer. Without a source the
 * array in memory stays; with one it can be dropped and made again on demand, while a coverage
 * bitmap answers whether a pixel is transparent. Passing reads go through bringPixelsBack(), which
 * leaves the source in place; writes and lasting reads go through keepPixels(), which ends it. A
 * file-wide pointer names the one texture holding pixels on loan, so reading one texture can empty
 * another.
 */
#include "framework/graphics/QTexture.h"

#include <algorithm>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"

namespace {

platform::DrawingLayer* currentLayer() { return QContext::instance().platform().drawing; }

uint8_t toByte(float channel) { return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f); }

std::vector<uint8_t> copied(int width, int height, const uint8_t* pixels) {
    if (width <= 0 || height <= 0) return {};
    const size_t size = static_cast<size_t>(width) * height * 4;
    return pixels ? std::vector<uint8_t>(pixels, pixels + size) : std::vector<uint8_t>(size, 0);
}

// The texture whose pixels were made again last: it keeps them until another one's are.
const QTexture* broughtBack = nullptr;

}  // namespace

QTexture::QTexture(int width, int height, const uint8_t* pixels, bool mipmaps, platform::WrapMode wrap)
    : QTexture(width, height, copied(width, height, pixels), mipmaps, wrap) {}

QTexture::QTexture(int width, int height, std::vector<uint8_t> pixels, bool mipmaps, platform::WrapMode wrap)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_mipmaps(mipmaps),
      m_wrap(wrap),
      m_pixels(std::move(pixels)) {
    // Pads or cuts the array to exactly width x height x 4 bytes, the size that pixel offsets and
    // uploads rely on.
    m_pixels.resize(static_cast<size_t>(m_width) * m_height * 4, 0);
    upload(currentLayer());
}

QTexture::~QTexture() { destroy(); }

void QTexture::letPixelsGo(PixelSource source) {
    if (m_destroyed || !source || m_width == 0 || m_height == 0) return;
    keepPixels();  // any earlier source's pixels, in hand
    const size_t count = static_cast<size_t>(m_width) * m_height;
    // Rounded up to whole words: 100 pixels take (100 + 63) / 64 = 2, and pixel 70 is bit 6 of the
    // second. Filled only after keepPixels(), which clears the bits kept for an earlier source.
    m_coverage.assign((count + 63) / 64, 0);
    for (size_t i = 0; i < count; ++i)
        if (m_pixels[i * 4 + 3] != 0) m_coverage[i / 64] |= uint64_t(1) << (i % 64);
    m_source = std::move(source);
    dropPixels();
}

void QTexture::bringPixelsBack() const {
    if (!m_pixels.empty() || !m_source) return;
    // The previous borrower lets go before this texture's source runs, so the two arrays are not
    // held together.
    if (broughtBack && broughtBack != this) broughtBack->dropPixels();
    m_pixels = m_source();
    const size_t size = static_cast<size_t>(m_width) * m_height * 4;
    if (m_pixels.size() != size) {
        QLog::write("QTexture: the pixels could not be made again; they read as transparent");
        m_pixels.assign(size, 0);
    }
    broughtBack = this;
}

void QTexture::dropPixels() const {
    if (broughtBack == this) broughtBack = nullptr;
    if (!m_source) return;
    m_pixels.clear();
    m_pixels.shrink_to_fit();
}

void QTexture::keepPixels() const {
    if (!m_source) return;
    // The pixels are fetched while the source still exists; once it is gone, dropPixels() leaves
    // the array alone, as nothing could make it again.
    bringPixelsBack();
    if (broughtBack == this) broughtBack = nullptr;
    m_source = nullptr;
    m_coverage.clear();
    m_coverage.shrink_to_fit();
}

bool QTexture::covered(int x, int y) const {
    if (m_coverage.empty()) return peekPacked(x, y) >> 24 != 0;
    const size_t i = static_cast<size_t>(y) * m_width + x;
    return (m_coverage[i / 64] >> (i % 64) & 1) != 0;
}

const std::vector<uint8_t>& QTexture::pixels() const {
    // A reference may be held while other textures are read.
    keepPixels();
    return m_pixels;
}

std::vector<uint8_t> QTexture::pixelsCopy() const {
    bringPixelsBack();
    return m_pixels;
}

bool QTexture::onCurrentLayer() const {
    const platform::DrawingLayer* layer = currentLayer();
    // The address is compared first, so identity() is asked only of the current layer and not
    // through a pointer to one that may be gone.
    return m_layer && layer == m_layer && layer->identity() == m_layerIdentity;
}

void QTexture::upload(platform::DrawingLayer* layer) {
    m_layer = layer;
    m_layerIdentity = layer ? layer->identity() : 0;
    m_handle = 0;
    if (!layer || m_width == 0 || m_height == 0) return;
    // Pixels that were away are borrowed for this call only, so making the texture again for a new
    // layer does not leave it holding them.
    const bool held = holdsPixels();
    bringPixelsBack();
    m_handle = layer->createTexture(m_width, m_height, m_pixels.data(), m_mipmaps, m_wrap);
    if (!held) dropPixels();
}

void QTexture::setWrapMode(platform::WrapMode wrap) {
    m_wrap = wrap;
    if (m_handle && onCurrentLayer()) m_layer->setWrapMode(m_handle, wrap);
}

Color QTexture::getPixel(int x, int y) const {
    keepPixels();
    const uint8_t* p = &m_pixels[offset(x, y)];
    return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
}

void QTexture::setPixel(int x, int y, Color c) {
    keepPixels();
    ++m_revision;
    uint8_t* p = &m_pixels[offset(x, y)];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

uint32_t QTexture::getPacked(int x, int y) const {
    keepPixels();
    return peekPacked(x, y);
}

uint32_t QTexture::peekPacked(int x, int y) const {
    bringPixelsBack();
    const uint8_t* p = &m_pixels[offset(x, y)];
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void QTexture::setPacked(int x, int y, uint32_t rgba) {
    keepPixels();
    ++m_revision;
    uint8_t* p = &m_pixels[offset(x, y)];
    // The cast keeps the low 8 bits of each shift: 0x80FF0000 gives red 0, green 0, blue 255 and
    // alpha 128.
    for (int channel = 0; channel < 4; ++channel) p[channel] = static_cast<uint8_t>(rgba >> (8 * channel));
}

void QTexture::apply() {
    if (m_destroyed) return;
    if (m_handle && onCurrentLayer()) {
        // Pixels made again from their source are what the layer has already.
        if (m_source) return;
        m_layer->updateTexture(m_handle, m_pixels.data());
        return;
    }
    upload(currentLayer());
}

platform::TextureHandle QTexture::handle() {
    if (m_destroyed) return 0;
    if (!onCurrentLayer()) upload(currentLayer());
    return m_handle;
}

void QTexture::destroy() {
    // A layer that is no longer the current one may be gone already.
    if (m_handle && onCurrentLayer()) m_layer->destroyTexture(m_handle);
    // With the handle at 0, a second call, such as the destructor's after an explicit one, has
    // nothing to free in the layer.
    m_handle = 0;
    m_layer = nullptr;
    m_layerIdentity = 0;
    if (broughtBack == this) broughtBack = nullptr;
    m_source = nullptr;
    m_coverage.clear();
    m_coverage.shrink_to_fit();
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = 0;
    m_height = 0;
    m_destroyed = true;
}
