#include "framework/graphics/QBitmap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/data/QStream.h"
#include "framework/graphics/AtlasFingerprint.h"
#include "framework/graphics/ContentAtlas.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/SourceRegion.h"

std::shared_ptr<QBitmap> packedBitmap(std::shared_ptr<QTexture> page, QRect region, std::string ownFile,
                                      std::string fingerprint, std::string pageFile);

namespace {

void logProblem(const std::string& name, const std::string& problem) { QLog::problem(name, "image", problem); }

// Not a problem of the file: whoever asked for the image says what it lacks
// (a model may leave out its numbered images).
void logAbsent(const std::string& name, const std::string& problem) { QLog::write(name + ": image: " + problem); }

std::shared_ptr<QTexture> recordedTexture(int w, int h, const uint8_t* pixels, platform::WrapMode wm) {
    auto texture = std::make_shared<QTexture>(w, h, pixels, false, wm);
    QBitmap::recordTexture(texture);
    return texture;
}

std::shared_ptr<QTexture> decodedTexture(const std::string& name, const std::vector<uint8_t>& bytes,
                                         platform::WrapMode wm) {
    ImageCodec::Image image = ImageCodec::decode(bytes);
    if (!image.ok()) {
        logProblem(name, "cannot decode image (" + image.error + ")");
        return nullptr;
    }
    return std::make_shared<QTexture>(image.width, image.height, std::move(image.pixels), false, wm);
}

// A packaged image's texture keeps its file, a fraction of its decoded
// pixels, and decodes it again when the pixels are read.
std::shared_ptr<QTexture> packagedDecodedTexture(const std::string& name, std::vector<uint8_t> bytes,
                                                 platform::WrapMode wm) {
    std::shared_ptr<QTexture> texture = decodedTexture(name, bytes, wm);
    if (!texture) return nullptr;
    auto file = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    texture->letPixelsGo([file] { return ImageCodec::decode(*file).pixels; });
    return texture;
}

// Packaged images belong to the content, not to the program: loading one
// twice gives the same texture while any bitmap still holds it, and it goes
// when the last one lets it go.
std::map<std::string, std::weak_ptr<QTexture>>& packagedTextures() {
    static std::map<std::string, std::weak_ptr<QTexture>> cache;
    return cache;
}

int wrapped(int index, int size, platform::WrapMode wrap) {
    if (wrap == platform::WrapMode::Repeat) return ((index % size) + size) % size;
    return std::clamp(index, 0, size - 1);
}

}  // namespace

namespace {

std::vector<std::weak_ptr<QTexture>>& recordedTextures() {
    // The context is made first so that it outlives the list at exit.
    static std::vector<std::weak_ptr<QTexture>>* list =
        (QContext::instance(), new std::vector<std::weak_ptr<QTexture>>());
    return *list;
}

}  // namespace

void QBitmap::recordTexture(const std::shared_ptr<QTexture>& texture) {
    std::vector<std::weak_ptr<QTexture>>& list = recordedTextures();
    // Those already gone leave the record here, so it is as long as the
    // number of textures in use, not the number ever made.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return entry.expired(); }), list.end());
    list.push_back(texture);
}

std::vector<std::shared_ptr<QTexture>> QBitmap::unmanagedTextures() {
    std::vector<std::shared_ptr<QTexture>> live;
    for (const std::weak_ptr<QTexture>& entry : recordedTextures()) {
        if (std::shared_ptr<QTexture> texture = entry.lock()) live.push_back(std::move(texture));
    }
    return live;
}

QBitmap::QBitmap(std::shared_ptr<QTexture> texture) { setTexture(std::move(texture)); }

QBitmap::QBitmap(std::shared_ptr<QTexture> texture, QRect region) {
    setTexture(std::move(texture));
    if (!m_texture) return;
    const QRect whole(0, 0, m_texture->width(), m_texture->height());
    const bool inside = region.x >= 0 && region.y >= 0 && region.w > 0 && region.h > 0 &&
                        int64_t(region.x) + region.w <= whole.w && int64_t(region.y) + region.h <= whole.h;
    if (!inside) {
        QLog::write("QBitmap: a region outside its texture; the whole texture is used");
        return;
    }
    m_region = region;
    m_wholeTexture = region.x == 0 && region.y == 0 && region.w == whole.w && region.h == whole.h;
    w = region.w;
    h = region.h;
}

QBitmap::QBitmap(int w, int h, WrapMode wm) : QBitmap(recordedTexture(w, h, nullptr, wm)) {}

void QBitmap::setTexture(std::shared_ptr<QTexture> texture) {
    m_texture = std::move(texture);
    m_visibleOf = nullptr;
    w = m_texture ? m_texture->width() : 0;
    h = m_texture ? m_texture->height() : 0;
    m_region = QRect(0, 0, w, h);
    m_wholeTexture = true;
}

int QBitmap::pixelWidth() const {
    if (!m_texture || m_texture->width() == 0) return 0;
    return m_wholeTexture ? m_texture->width() : m_region.w;
}

int QBitmap::pixelHeight() const {
    if (!m_texture || m_texture->height() == 0) return 0;
    return m_wholeTexture ? m_texture->height() : m_region.h;
}

platform::Rect QBitmap::onTexture(const platform::Rect& imageSource) const {
    if (m_wholeTexture || !m_texture || m_texture->width() == 0 || m_texture->height() == 0) return imageSource;
    const float texW = static_cast<float>(m_texture->width()), texH = static_cast<float>(m_texture->height());
    // The image's bottom edge on the texture, counted from the texture's bottom.
    const float bottom = texH - static_cast<float>(m_region.y + m_region.h);
    return platform::Rect{(static_cast<float>(m_region.x) + imageSource.x * m_region.w) / texW,
                          (bottom + imageSource.y * m_region.h) / texH, imageSource.width * m_region.w / texW,
                          imageSource.height * m_region.h / texH};
}

platform::Rect QBitmap::visiblePart() const {
    // A whole image further on every side: any source not repeating.
    constexpr float BEYOND = 1;
    const platform::Rect whole{-BEYOND, -BEYOND, 1 + 2 * BEYOND, 1 + 2 * BEYOND};
    const QTexture* texture = m_texture.get();
    if (!texture || texture->mipmaps() || m_region.w <= 0 || m_region.h <= 0 || m_region.x < 0 || m_region.y < 0 ||
        m_region.x + m_region.w > texture->width() || m_region.y + m_region.h > texture->height())
        return whole;
    if (m_visibleOf == texture && m_visibleRevision == texture->revision()) return m_visible;
    // Columns and rows of the image, rows from its bottom.
    int left = m_region.w, right = -1, bottom = m_region.h, top = -1;
    for (int row = 0; row < m_region.h; ++row) {
        const int y = texture->height() - (m_region.y + m_region.h) + row;
        for (int column = 0; column < m_region.w; ++column) {
            if (!texture->covered(m_region.x + column, y)) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            bottom = std::min(bottom, row);
            top = std::max(top, row);
        }
    }
    const float fw = static_cast<float>(m_region.w), fh = static_cast<float>(m_region.h);
    if (right < 0) {
        m_visible = platform::Rect{0, 0, 0, 0};
    } else {
        // At the image's edges sampling goes on beyond it (clamped, or the
        // atlas's neighbouring padding): a source reaching past an edge the
        // visible part touches is kept as it is.
        const float x0 = left > 0 ? static_cast<float>(left - 1) : -BEYOND * fw;
        const float x1 = right + 1 < m_region.w ? static_cast<float>(right + 2) : BEYOND * fw;
        const float y0 = bottom > 0 ? static_cast<float>(bottom - 1) : -BEYOND * fh;
        const float y1 = top + 1 < m_region.h ? static_cast<float>(top + 2) : BEYOND * fh;
        m_visible = platform::Rect{x0 / fw, y0 / fh, (x1 - x0) / fw, (y1 - y0) / fh};
    }
    m_visibleOf = texture;
    m_visibleRevision = texture->revision();
    return m_visible;
}

namespace {

// A packaged image as a texture of its own, shared while anyone holds it.
std::shared_ptr<QTexture> packagedTexture(const platform::ContentStore& content, const std::string& name,
                                          const std::string& assetName, platform::WrapMode wm, bool quiet) {
    std::weak_ptr<QTexture>& cached = packagedTextures()[assetName];
    std::shared_ptr<QTexture> texture = cached.lock();
    if (texture && !texture->destroyed()) return texture;
    if (auto image = content.load(assetName, platform::AssetKind::Image)) {
        texture = packagedDecodedTexture(name, std::move(*image), wm);
        cached = texture;
        return texture;
    }
    if (quiet) return nullptr;
    if (auto bytes = content.load(name, platform::AssetKind::Data)) {
        texture = packagedDecodedTexture(name, std::move(*bytes), wm);
        if (texture) QBitmap::recordTexture(texture);
        return texture;
    }
    logAbsent(name, "no such image");
    return nullptr;
}

// The image's place on its atlas page, when the content build packed it and
// the page is there. Only unrepeated images come from a page: a page is
// always clamped, and repeating needs the image's own edges.
std::shared_ptr<QBitmap> fromAtlas(const platform::ContentStore& content, const std::string& assetName,
                                   platform::WrapMode wm) {
    if (wm != platform::WrapMode::Clamp) return nullptr;
    const std::optional<AtlasPlace> place = ContentAtlas::find(content, assetName);
    if (!place) return nullptr;
    std::shared_ptr<QTexture> page = packagedTexture(content, place->page, place->page, wm, true);
    if (!page || page->wrapMode() != platform::WrapMode::Clamp) return nullptr;
    const QRect& r = place->region;
    if (int64_t(r.x) + r.w > page->width() || int64_t(r.y) + r.h > page->height()) return nullptr;
    return packedBitmap(page, r, assetName, place->fingerprint, place->page);
}

}  // namespace

std::shared_ptr<QBitmap> packedBitmap(std::shared_ptr<QTexture> page, QRect region, std::string ownFile,
                                      std::string fingerprint, std::string pageFile) {
    auto bitmap = std::make_shared<QBitmap>(std::move(page), region);
    bitmap->m_ownFile = std::move(ownFile);
    bitmap->m_ownFingerprint = std::move(fingerprint);
    bitmap->m_pageFile = std::move(pageFile);
    return bitmap;
}

namespace {

// A packed image's own pixels (bottom row first), cut from its page's file
// when the image ships only there. The last one cut is kept, so that a
// reader going row by row decodes the page once.
const ImageCodec::Image* pixelsCutFromPage(const platform::ContentStore& content, const std::string& pageFile,
                                           const std::shared_ptr<QTexture>& page, QRect region) {
    struct Cut {
        std::weak_ptr<QTexture> page;
        uint64_t revision = 0, attachment = 0;
        QRect region;
        ImageCodec::Image image;
    };
    static Cut last;
    const uint64_t attachment = QContext::instance().attachments();
    if (last.page.lock() == page && last.revision == page->revision() && last.attachment == attachment &&
        last.region == region)
        return &last.image;
    last = Cut{};
    const auto bytes = content.load(pageFile, platform::AssetKind::Image);
    if (!bytes) return nullptr;
    const ImageCodec::Image whole = ImageCodec::decode(*bytes);
    if (!whole.ok() || int64_t(region.x) + region.w > whole.width || int64_t(region.y) + region.h > whole.height)
        return nullptr;
    last.image.width = region.w;
    last.image.height = region.h;
    last.image.pixels.resize(static_cast<size_t>(region.w) * region.h * 4);
    for (int row = 0; row < region.h; ++row) {
        // Rows from the top in the region, from the bottom in the pixels.
        const size_t from = (static_cast<size_t>(whole.height - 1 - region.y - row) * whole.width + region.x) * 4;
        const size_t to = static_cast<size_t>(region.h - 1 - row) * region.w * 4;
        std::copy_n(&whole.pixels[from], static_cast<size_t>(region.w) * 4, &last.image.pixels[to]);
    }
    last.page = page;
    last.revision = page->revision();
    last.attachment = attachment;
    last.region = region;
    return &last.image;
}

}  // namespace

bool QBitmap::readOwnFile(std::vector<int32_t>& p, int x, int y, int w, int h) const {
    const platform::ContentStore* content = QContext::instance().platform().content;
    if (m_ownFile.empty() || m_wholeTexture || m_texture->holdsPixels() || !content) return false;
    const auto bytes = content->load(m_ownFile, platform::AssetKind::Image);
    ImageCodec::Image decoded;
    const ImageCodec::Image* own = &decoded;
    if (!bytes) {
        own = pixelsCutFromPage(*content, m_pageFile, m_texture, m_region);
        if (!own) return false;
    } else {
        // The file must still be the one packed on the page.
        if (atlasFingerprint(*bytes) != m_ownFingerprint) return false;
        decoded = ImageCodec::decode(*bytes);
    }
    const ImageCodec::Image& image = *own;
    if (!image.ok() || image.width != m_region.w || image.height != m_region.h) return false;
    for (int r = y; r < y + h; ++r)
        for (int c = 0; c < w; ++c) {
            const uint8_t* q = &image.pixels[(static_cast<size_t>(image.height - 1 - r) * image.width + x + c) * 4];
            p[static_cast<size_t>(r - y) * w + c] = static_cast<int32_t>(uint32_t(q[0]) | uint32_t(q[1]) << 8 |
                                                                         uint32_t(q[2]) << 16 | uint32_t(q[3]) << 24);
        }
    return true;
}

std::shared_ptr<QBitmap> QBitmap::load(const std::string& name, WrapMode wm) {
    const platform::ContentStore* content = QContext::instance().platform().content;
    if (!content) {
        logAbsent(name, "no packaged content");
        return nullptr;
    }
    const std::string assetName = QFile::GetAssetName(name);
    if (std::shared_ptr<QBitmap> packed = fromAtlas(*content, assetName, wm)) return packed;
    std::shared_ptr<QTexture> texture = packagedTexture(*content, name, assetName, wm, false);
    if (!texture) return nullptr;
    texture->setWrapMode(wm);
    return std::make_shared<QBitmap>(texture);
}

std::shared_ptr<QBitmap> QBitmap::load(const std::string& name, float scale) {
    std::shared_ptr<QBitmap> bitmap = load(name, WrapMode::Clamp);
    if (!bitmap) return nullptr;
    bitmap->w = static_cast<int32_t>(static_cast<float>(bitmap->w) * scale);
    bitmap->h = static_cast<int32_t>(static_cast<float>(bitmap->h) * scale);
    return bitmap;
}

std::shared_ptr<QBitmap> QBitmap::load(QStream& s, WrapMode wm) {
    if (!s.isOpen()) {
        logProblem("stream", "not open");
        return nullptr;
    }
    std::vector<uint8_t> bytes = QFile::read(*s.stream);
    std::shared_ptr<QTexture> texture = decodedTexture("stream", bytes, wm);
    if (!texture) return nullptr;
    recordTexture(texture);
    return std::make_shared<QBitmap>(texture);
}

std::shared_ptr<QBitmap> QBitmap::scaled(int targetWidth, int targetHeight) const {
    auto bitmap = std::make_shared<QBitmap>(*this);
    bitmap->w = targetWidth;
    bitmap->h = targetHeight;
    return bitmap;
}

bool QBitmap::pixelRequestFits(size_t arraySize, int x, int y, int w, int h, const char* operation) const {
    const bool inside = m_texture && w >= 0 && h >= 0 && x >= 0 && y >= 0 && int64_t(x) + w <= pixelWidth() &&
                        int64_t(y) + h <= pixelHeight();
    if (inside && arraySize >= static_cast<size_t>(w) * static_cast<size_t>(h)) return true;
    QLog::write(std::string("QBitmap: ") + operation + ": rectangle (" + std::to_string(x) + ", " + std::to_string(y) +
                ", " + std::to_string(w) + ", " + std::to_string(h) + ") does not fit the texture or the array");
    return false;
}

void QBitmap::getPixels(std::vector<int32_t>& p, int x, int y, int w, int h) const {
    if (!pixelRequestFits(p.size(), x, y, w, h, "getPixels")) return;
    if (readOwnFile(p, x, y, w, h)) return;
    for (int r = y; r < y + h; ++r)
        for (int c = 0; c < w; ++c)
            p[static_cast<size_t>(r - y) * w + c] =
                static_cast<int32_t>(m_texture->peekPacked(textureX(x + c), textureY(r)));
}

// The region is sampled as the drawing layer samples a quad covering the new
// image pixel for pixel (nearest texel at each pixel centre, with the painter's
// source conversion), but on the pixels kept in memory: no draw, no read-back.
std::shared_ptr<QEditableBitmap> QBitmap::toEditable(QRect r) const {
    if (pixelWidth() == 0 || pixelHeight() == 0 || w <= 0 || h <= 0 || r.w <= 0 || r.h <= 0) {
        QLog::write("QBitmap: toEditable: empty bitmap or region");
        return nullptr;
    }
    const platform::Rect source = sourceRegion(w, h, QRectF(r.x, r.y, r.w, r.h));
    // Sampled within the image's own pixels, as a texture of its own would be.
    const int texW = pixelWidth(), texH = pixelHeight();
    const platform::WrapMode wrap = m_texture->wrapMode();
    std::vector<uint8_t> pixels(static_cast<size_t>(r.w) * r.h * 4);
    for (int row = 0; row < r.h; ++row) {  // bottom-up, as the texture keeps them
        const double v = source.y + source.height * ((row + 0.5) / r.h);
        const int ty = wrapped(static_cast<int>(std::floor(v * texH)), texH, wrap);
        for (int column = 0; column < r.w; ++column) {
            const double u = source.x + source.width * ((column + 0.5) / r.w);
            const int tx = wrapped(static_cast<int>(std::floor(u * texW)), texW, wrap);
            const uint32_t packed = m_texture->peekPacked(textureX(tx), textureY(texH - 1 - ty));
            for (int channel = 0; channel < 4; ++channel)
                pixels[(static_cast<size_t>(row) * r.w + column) * 4 + channel] =
                    static_cast<uint8_t>(packed >> (8 * channel));
        }
    }
    auto texture = std::make_shared<QTexture>(r.w, r.h, pixels.data(), false, wrap);
    return std::make_shared<QEditableBitmap>(texture);
}

std::vector<uint8_t> QBitmap::ownPixels() const {
    if (m_wholeTexture || !m_texture) return m_texture ? m_texture->pixelsCopy() : std::vector<uint8_t>();
    const int tw = pixelWidth(), th = pixelHeight();
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(tw) * th * 4);
    for (int row = th - 1; row >= 0; --row)  // bottom row first, as the texture keeps them
        for (int column = 0; column < tw; ++column) {
            const uint32_t packed = m_texture->peekPacked(textureX(column), textureY(row));
            for (int channel = 0; channel < 4; ++channel)
                pixels.push_back(static_cast<uint8_t>(packed >> (8 * channel)));
        }
    return pixels;
}

bool QBitmap::save(QStream& s, bool png) const {
    if (!s.isOpen() || !m_texture) return false;
    const int tw = pixelWidth(), th = pixelHeight();
    const std::vector<uint8_t> pixels = ownPixels();
    const std::vector<uint8_t> bytes =
        png ? ImageCodec::encodePng(tw, th, pixels.data()) : ImageCodec::encodeJpeg(tw, th, pixels.data());
    if (bytes.empty()) {
        QLog::write("QBitmap: save: cannot encode an image of " + std::to_string(tw) + " x " + std::to_string(th));
        return false;
    }
    return s.stream->write(bytes.data(), bytes.size()) == bytes.size();
}

int32_t QBitmap::toInt(Color c) {
    auto channel = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f); };
    return static_cast<int32_t>(channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24);
}

Color QBitmap::toColor(int32_t rgb) {
    const uint32_t v = static_cast<uint32_t>(rgb);
    return Color((v & 0xFF) / 255.0f, (v >> 8 & 0xFF) / 255.0f, (v >> 16 & 0xFF) / 255.0f, (v >> 24) / 255.0f);
}

void QBitmap::releaseTextures() {
    for (const std::shared_ptr<QTexture>& texture : unmanagedTextures()) texture->destroy();
    recordedTextures().clear();
}
