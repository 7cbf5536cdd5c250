#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/graphics/Color.h"
#include "platform/host.h"

// A 2-D RGBA texture, 8 bits per channel: the pixels in memory (so the
// program can read them back at any time) and their copy in the drawing layer.
// Rows are counted from the bottom, as the drawing layer keeps them. Pixel
// writes change the memory copy only; apply() uploads it.
//
// A texture that knows where its pixels come from (a packaged image) lets
// them go once the drawing layer has them, keeping only which pixels are
// wholly transparent, and makes them again when something reads them: the
// one read last keeps them until another is read, so reading one row after
// another decodes once. Written pixels, pixels read one by one and the whole
// array once asked for are kept for good.
class QTexture {
public:
    // pixels: width x height x 4 bytes, bottom row first; null for every
    // pixel (0, 0, 0, 0). The drawing layer's copy is made at once.
    QTexture(int width, int height, const uint8_t* pixels, bool mipmaps, platform::WrapMode wrap);
    // As above, taking the array itself (no second copy of a large picture);
    // missing bytes are (0, 0, 0, 0).
    QTexture(int width, int height, std::vector<uint8_t> pixels, bool mipmaps, platform::WrapMode wrap);
    ~QTexture();
    QTexture(const QTexture&) = delete;
    QTexture& operator=(const QTexture&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool mipmaps() const { return m_mipmaps; }

    platform::WrapMode wrapMode() const { return m_wrap; }
    void setWrapMode(platform::WrapMode wrap);

    // (x, y) with y counted from the bottom row; both must be in range. A
    // texture read pixel by pixel keeps its pixels from then on: such a
    // reader may come back every frame.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    // The packed value of a pixel: red in the lowest byte, alpha in the highest.
    uint32_t getPacked(int x, int y) const;
    void setPacked(int x, int y, uint32_t rgba);
    // As getPacked, for a reader that goes through the picture once: the
    // pixels of a texture with a source go again once another's are read.
    uint32_t peekPacked(int x, int y) const;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // Whether the pixel is not wholly transparent; answered without the pixels.
    bool covered(int x, int y) const;
    // The whole array, kept in memory from now on.
    const std::vector<uint8_t>& pixels() const;
    // A copy of the whole array, which leaves a source's pixels free to go.
    std::vector<uint8_t> pixelsCopy() const;

    // Makes the pixels again: width x height x 4 bytes, bottom row first.
    using PixelSource = std::function<std::vector<uint8_t>()>;
    // Lets the pixels go, to be made again by source when read.
    void letPixelsGo(PixelSource source);
    // Whether the pixels are in memory now (a 0 x 0 texture has them all).
    bool holdsPixels() const { return !m_pixels.empty() || m_width == 0 || m_height == 0; }
    // Counts the changes to the pixels kept here: what was worked out from
    // them is stale once it moves on.
    uint64_t revision() const { return m_revision; }

    // Sends the memory copy to the drawing layer.
    void apply();
    // The drawing layer's name for it (0 when there is no drawing layer or
    // after destroy()). A texture made for a drawing layer that has since
    // been replaced is made again for the current one.
    platform::TextureHandle handle();
    // Frees the drawing layer's copy and the pixels; the texture stays 0 x 0.
    void destroy();
    bool destroyed() const { return m_destroyed; }

private:
    size_t offset(int x, int y) const { return (static_cast<size_t>(y) * m_width + x) * 4; }
    void upload(platform::DrawingLayer* layer);
    // Makes the pixels again from the source when they were let go.
    void bringPixelsBack() const;
    void dropPixels() const;
    // The pixels are the program's own from now on: no source stands for them.
    void keepPixels() const;

    int m_width;
    int m_height;
    bool m_mipmaps;
    platform::WrapMode m_wrap;
    mutable std::vector<uint8_t> m_pixels;
    mutable PixelSource m_source;
    // One bit a pixel, set where it is not wholly transparent, while a source
    // stands for the pixels.
    mutable std::vector<uint64_t> m_coverage;
    // Whether the layer the drawing layer's copy was made for is the current one.
    bool onCurrentLayer() const;

    platform::DrawingLayer* m_layer = nullptr;
    uint64_t m_layerIdentity = 0;  // of m_layer: a new layer may reuse its address
    platform::TextureHandle m_handle = 0;
    bool m_destroyed = false;
    uint64_t m_revision = 0;
};
