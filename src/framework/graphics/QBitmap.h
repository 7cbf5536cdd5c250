#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry/QRect.h"
#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/QTexture.h"

class QEditableBitmap;
class QStream;

// A drawable image: a texture plus the logical size used for drawing and for
// source rectangles. Images are authored at twice the reference resolution;
// loading with a scale gives them a smaller logical size without resampling
// the pixels. Several bitmaps may share one texture, and a bitmap may cover
// only a part of its texture (an image packed in a content atlas): its
// pixels, sizes, source rectangles and copies are then those of that part
// alone, exactly as if it were a texture of its own.
class QBitmap {
public:
    using WrapMode = platform::WrapMode;

    explicit QBitmap(std::shared_ptr<QTexture> texture);
    // The part of a texture in texture pixels, rows counted from the top.
    QBitmap(std::shared_ptr<QTexture> texture, QRect region);
    // A new w x h texture, every pixel (0, 0, 0, 0), recorded as made at run time.
    QBitmap(int w, int h, WrapMode wm = WrapMode::Clamp);
    virtual ~QBitmap() = default;

    // A packaged image by file name ("menu/star_on.png"), or null after one
    // log line naming it.
    static std::shared_ptr<QBitmap> load(const std::string& name, WrapMode wm = WrapMode::Clamp);
    // As above, with the logical size multiplied by scale and truncated.
    static std::shared_ptr<QBitmap> load(const std::string& name, float scale);
    // The whole remaining content of an open stream, decoded.
    static std::shared_ptr<QBitmap> load(QStream& s, WrapMode wm = WrapMode::Clamp);

    // A bitmap on the same texture with another logical size.
    std::shared_ptr<QBitmap> scaled(int targetWidth, int targetHeight) const;

    int width() const { return w; }
    int height() const { return h; }
    QSize size() const { return QSize(w, h); }

    const std::shared_ptr<QTexture>& texture() const { return m_texture; }
    // Also makes the logical size the texture's pixel size (0 x 0 for null)
    // and the bitmap cover the whole texture.
    void setTexture(std::shared_ptr<QTexture> texture);
    // The image's own pixel size: its part of the texture (0 x 0 once the
    // texture is destroyed).
    int pixelWidth() const;
    int pixelHeight() const;
    bool coversWholeTexture() const { return m_wholeTexture; }
    // Whether both show the same pixels: the same texture and the same part
    // of it (images packed on one atlas page share their texture).
    bool showsSameImage(const QBitmap& other) const {
        return m_texture == other.m_texture && m_region == other.m_region;
    }
    // Texture coordinates of the whole image (0 to 1) as coordinates on the
    // texture; unchanged when the bitmap covers its whole texture.
    platform::Rect onTexture(const platform::Rect& imageSource) const;

    // The part of the image that is not wholly transparent, grown by the
    // texel that bilinear filtering reaches beyond it, in the image's
    // texture coordinates (0 to 1, from the bottom left): drawn "over", the
    // rest changes no pixel. Where it touches an edge of the image it runs on
    // beyond it, as sampling does. Empty when every pixel is transparent;
    // everything when the image has mip levels.
    platform::Rect visiblePart() const;

    // Packed pixels of the texture rectangle (x, y, w, h), rows counted from
    // the top of the image, into p[(row - y) * w + column]. Texture pixels,
    // not the logical size. Out-of-range requests are refused with a log line.
    void getPixels(std::vector<int32_t>& p, int x, int y, int w, int h) const;

    // A new editable bitmap of r.w x r.h holding the region r (logical pixels),
    // drawn through the drawing layer; null without one.
    std::shared_ptr<QEditableBitmap> toEditable(QRect r) const;
    std::shared_ptr<QEditableBitmap> toEditable() const { return toEditable(QRect(0, 0, w, h)); }

    // Encodes the image (its part of the texture) as PNG or JPEG into an open stream.
    bool save(QStream& s, bool png) const;
    // The image's pixels, bottom row first, 4 bytes each.
    std::vector<uint8_t> ownPixels() const;

    static int32_t toInt(Color c);
    static Color toColor(int32_t rgb);

    // Textures the program makes at run time (decoded from bytes, made
    // empty, read back from a drawing) are recorded so that releaseTextures
    // can destroy them before their drawing layer goes. The record does not
    // keep them: each one goes with the last bitmap holding it, so a mission
    // that makes its strips and its map again leaves nothing behind.
    static void recordTexture(const std::shared_ptr<QTexture>& texture);
    // The recorded textures still held somewhere, first made first.
    static std::vector<std::shared_ptr<QTexture>> unmanagedTextures();
    // Destroys every recorded texture still held, first to last.
    static void releaseTextures();

    int32_t w = 0;
    int32_t h = 0;

protected:
    // Checks a pixel rectangle against the texture and the array; logs when it does not fit.
    bool pixelRequestFits(size_t arraySize, int x, int y, int w, int h, const char* operation) const;

    // (column, row from the top) of the image to the texture's (x, y from the bottom).
    int textureX(int column) const { return m_region.x + column; }
    int textureY(int row) const { return m_texture->height() - 1 - (m_region.y + row); }

    std::shared_ptr<QTexture> m_texture;
    QRect m_region;
    bool m_wholeTexture = true;

private:
    // An image packed on an atlas page is read, when the page's pixels are
    // gone, from its own file if one is there, or else cut from the page's
    // file once and kept while it is the one read last.
    friend std::shared_ptr<QBitmap> packedBitmap(std::shared_ptr<QTexture> page, QRect region, std::string ownFile,
                                                 std::string fingerprint, std::string pageFile);
    bool readOwnFile(std::vector<int32_t>& p, int x, int y, int w, int h) const;
    std::string m_ownFile;
    std::string m_ownFingerprint;
    std::string m_pageFile;

    // visiblePart, as last worked out, and for which pixels.
    mutable platform::Rect m_visible;
    mutable const QTexture* m_visibleOf = nullptr;
    mutable uint64_t m_visibleRevision = 0;
};
