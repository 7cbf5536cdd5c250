/*
 * Loads a sky image, derives a faded half-size copy for the reflection, and paints either as bands
 * that scroll at different speeds. load() has to come first: it prepares the images, their
 * gradients and the list of bands, which the drawing code indexes without checking. For each draw,
 * bands() turns the scroll position into screen and source rectangles, and drawGradient() tries to
 * paint them as triangles. When that is not possible it reports so before painting, and draw()
 * paints the same rectangles from the image.
 */
#include "game/terrain/Sky.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/data/Stream.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

// Accepts one sign and then digits alone, with space around them: "-12" passes, while "12.5", "-"
// and an empty text do not. The size of the number is not checked.
bool isNumber(std::string_view text) {
    text = QStringUtil::trim(text);
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (!QStringUtil::isDigit(c)) return false;
    }
    return true;
}

}  // namespace

// The file is read on every call and only the parsing is saved. Callers share ownership of the
// tree, so one they still hold outlives its replacement here.
std::shared_ptr<const QXmlObject> Sky::readFile() {
    // Kept while the file's text stays the same: the game and its tools read
    // content on one thread.
    static std::string lastText;
    static std::shared_ptr<const QXmlObject> lastRoot;
    std::unique_ptr<Stream> stream = QFile::open(FILE_NAME);
    if (!stream) return nullptr;
    std::string text = QStringUtil::fromByteArray(QFile::read(*stream));
    // The test for a missing tree matters on the first call, when an empty file would equal the
    // empty lastText. The text is moved away only after it has been parsed.
    if (!lastRoot || text != lastText) {
        lastRoot = std::make_shared<const QXmlObject>(QXmlObject::read(text));
        lastText = std::move(text);
    }
    return lastRoot;
}

// Never returns null: with a missing image the sky has no bitmap and draws nothing.
std::unique_ptr<Sky> Sky::get(QContext& context, const std::string& path, const std::string& name, QSize bgSize) {
    auto sky = std::make_unique<Sky>();
    sky->load(context, path, name, bgSize);
    return sky;
}

std::string Sky::withoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "dawn.old.png" becomes "dawn.old".
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

void Sky::load(QContext& context, const std::string& path, const std::string& name, QSize bgSize) {
    const std::string skyName = withoutExtension(name);
    // Clamping matches RowGradient, which repeats the edge rows for sample points beyond the
    // image.
    m_bitmap = QBitmap::load(path + skyName, platform::WrapMode::Clamp);
    const int w = m_bitmap ? m_bitmap->width() : 0, h = m_bitmap ? m_bitmap->height() : 0;
    if (!m_bitmap) QLog::problem(path + skyName, "sky", "image missing (the sky stays empty)");
    // Keeps the image's proportions at the background's width: an 800 wide background and a 1600
    // by 400 image give a height of 200.
    m_size = QSize(bgSize.width, w > 0 ? bgSize.width * h / w : 0);
    m_reflectionBitmap = m_bitmap ? createSkyReflectionBmp(*m_bitmap) : nullptr;
    m_gradient = gradientOf(m_bitmap.get());
    m_reflectionGradient = gradientOf(m_reflectionBitmap.get());
    // Cuts are looked up by their rows alone, so those of an earlier image with the same rows
    // would be taken for the new one's.
    for (std::vector<BandCuts>& cuts : m_bandCuts) cuts.clear();
    // Has to follow the loading of the image, whose height limits the rows a band may name.
    readSlices(context, skyName);
}

RowGradient Sky::gradientOf(const QBitmap* image) {
    // The bands address the image in its logical pixels, the gradient in its
    // texture's: they must be the same.
    if (!image || image->width() != image->pixelWidth() || image->height() != image->pixelHeight()) return {};
    return RowGradient::analyse(*image);
}

std::shared_ptr<QBitmap> Sky::createSkyReflectionBmp(const QBitmap& sky) {
    // An image one pixel wide or high halves to 0 and gets no reflection.
    const int w = sky.width() / 2, h = sky.height() / 2;
    const QTexture* texture = sky.texture().get();
    if (w <= 0 || h <= 0 || !texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    // Every second texture pixel of every second row: the half-size copy.
    // Rows of textures count from the bottom.
    const int tw = texture->width(), th = texture->height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int row = 0; row < h; ++row) {
        // Replaces the sky's own alpha, which is masked out below, rather than scaling it.
        const uint32_t alpha = static_cast<uint32_t>(reflectionAlpha(row, h)) << 24;
        const int sourceRow = std::min(th - 1, row * th / h);
        // row counts from the top of the image but the buffer starts at the bottom, so row 0 is
        // written to the last line.
        uint8_t* out = &pixels[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 4];
        for (int x = 0; x < w; ++x) {
            const uint32_t packed =
                (texture->getPacked(std::min(tw - 1, x * tw / w), th - 1 - sourceRow) & 0x00FFFFFFu) | alpha;
            for (int c = 0; c < 4; ++c) out[x * 4 + c] = static_cast<uint8_t>(packed >> (8 * c));
        }
    }
    // Drawn only at its own size: no mip levels.
    return std::make_shared<QBitmap>(std::make_shared<QTexture>(w, h, pixels.data(), false, platform::WrapMode::Clamp));
}

void Sky::readSlices(QContext& context, const std::string& name) {
    (void)context;
    // Every way out of this method appends a closing entry at row 0, the band that reaches the
    // image's top, so the list is never empty afterwards.
    m_slices.clear();
    float topSpeed = 1;
    const std::string file = FILE_NAME;
    const std::shared_ptr<const QXmlObject> parsed = readFile();
    if (!parsed) {
        QLog::problem(file, "skies", "file missing (every sky is one band)");
        m_slices.push_back({0, topSpeed});
        return;
    }
    const QXmlObject& root = *parsed;
    if (root.name != "skies") {
        QLog::problem(file, root.name, "the root element is not \"skies\" (every sky is one band)");
        m_slices.push_back({0, topSpeed});
        return;
    }
    // A row is an image row; without the image, rows are still kept small
    // enough for the band arithmetic.
    const float lowest = m_bitmap ? static_cast<float>(m_bitmap->height()) : 100000.0f;
    bool found = false;
    for (const QXmlObject& sky : root.objects) {
        if (sky.name != "sky") continue;
        const QXmlAttribute* skyName = sky.attribute("name");
        if (!skyName) {
            QLog::problem(file, "sky", "no \"name\" (skipped)");
            continue;
        }
        if (skyName->value != name) continue;
        found = true;
        const std::string element = "sky \"" + name + "\"";
        auto cut = [&](const std::string& text) { QLog::problem(file, element, text); };
        // The sky's own speed belongs to the topmost band. A div without a speed gets 1, not this
        // value.
        topSpeed = boundedNumber("speed", attributeFloat(sky, "speed", 1), -MAX_SPEED, MAX_SPEED, cut);
        for (const QXmlObject& div : sky.objects) {
            if (div.name != "div") continue;
            // One place is kept for the closing entry: 63 divs and the top band make 64.
            if (m_slices.size() + 1 >= MAX_BANDS) {
                cut("more than " + std::to_string(MAX_BANDS) + " bands (the rest ignored)");
                break;
            }
            if (!isNumber(div.value)) cut("div \"" + div.value + "\" is not a row number (read as 0)");
            const float row = boundedNumber("div", static_cast<float>(QStringUtil::toLong(div.value)), 0, lowest, cut);
            m_slices.push_back({static_cast<int>(row),
                                boundedNumber("speed", attributeFloat(div, "speed", 1), -MAX_SPEED, MAX_SPEED, cut)});
        }
        // The first sky of this name counts; later ones are not looked at.
        break;
    }
    if (!found) QLog::problem(file, "sky \"" + name + "\"", "not in the file (one band)");
    m_slices.push_back({0, topSpeed});
}

float Sky::getSkyX(float sw, float x, int level) const {
    const float skyWidth = width(sw);
    // Wraps the scroll into 0 to skyWidth. fmod keeps the sign, so with a width of 1400 a shift of
    // -1500 leaves -100, which becomes 1300. level must be an index into m_slices.
    const float r = std::fmod(x * 0.05f * m_slices[static_cast<size_t>(level)].speed, skyWidth);
    return r < 0 ? r + skyWidth : r;
}

std::vector<Sky::BandDraw> Sky::bands(float sw, float x, float y, bool reflection) const {
    std::vector<BandDraw> draws;
    const QBitmap* source = reflection ? m_reflectionBitmap.get() : m_bitmap.get();
    if (!source || !m_bitmap) return draws;
    const int e = source->height();
    const int h = m_bitmap->height(), w = m_bitmap->width();
    if (h <= 0 || w <= 0) return draws;
    const float skyWidth = width(sw);
    int previous = 0;
    float drawn = 0;
    // Goes up from the horizon, with b as the band's upper edge counted from the image's bottom.
    // In a 400 row image, slices at rows 300, 100 and 0 give bands of 100, 200 and 100 rows.
    for (size_t i = 0; i < m_slices.size(); ++i) {
        const int b = h - m_slices[i].y;
        // The height is cut to whole pixels, and drawn adds up these cut heights, so each band
        // starts exactly where the one below ends.
        const float l = static_cast<float>(static_cast<int>(skyWidth * static_cast<float>(b - previous) / w));
        // Converts sky rows to rows of the source. For a 200 row reflection of a 400 row sky, the
        // band from 100 to 300 has 100 rows at offset 50, so its source starts at row 50.
        const int rows = e * (b - previous) / h;
        const int offset = e * previous / h;
        const platform::Rect sourceRect{0, static_cast<float>(e - (offset + rows)), static_cast<float>(source->width()),
                                        static_cast<float>(rows)};
        const float g = getSkyX(sw, x, static_cast<int>(i));
        // Copies run from right to left. With a screen of 1000, a sky width of 1400 and a shift of
        // 300, their left edges are 900, -500 and -1900, which covers the screen without a gap.
        for (int c = -1; c <= static_cast<int>(COPIES_PER_BAND) - 2; ++c) {
            draws.push_back(
                {{(sw - skyWidth) * 0.5f - skyWidth * static_cast<float>(c) - g, y - l - drawn, skyWidth, l},
                 sourceRect});
        }
        drawn += l;
        previous = b;
    }
    return draws;
}

void Sky::copiesOf(const BandDraw* draws, size_t count) {
    m_copies.clear();
    for (size_t i = 0; i < count; ++i) {
        const platform::Rect& r = draws[i].source;
        // The painter shows a source rectangle's rows from one row below its
        // top (see sourceRegion).
        m_copies.push_back({draws[i].destination, r.x, r.y + 1, r.x + r.width, r.y + 1 + r.height});
    }
}

bool Sky::drawGradient(QPainter& painter, const std::vector<BandDraw>& draws, bool reflection) {
    const RowGradient& gradient = reflection ? m_reflectionGradient : m_gradient;
    const QBitmap* source = reflection ? m_reflectionBitmap.get() : m_bitmap.get();
    // Each return of false comes before the first draw call, so that draw() can start over with
    // the whole image and nothing is painted twice.
    if (!source || !gradient.usable() || !painter.drawingLayer()) return false;
    std::vector<BandCuts>& bandCuts = m_bandCuts[reflection ? 1 : 0];
    m_gradientVertices.clear();
    m_gradientIndices.clear();
    m_imageVertices.clear();
    m_imageIndices.clear();
    // bands() gives the copies of one band one after another.
    for (size_t i = 0; i < draws.size(); i += COPIES_PER_BAND) {
        const size_t count = std::min(COPIES_PER_BAND, draws.size() - i);
        copiesOf(&draws[i], count);
        const std::vector<RowGradient::Copy>& copies = m_copies;
        const size_t band = i / COPIES_PER_BAND;
        if (bandCuts.size() <= band) bandCuts.resize(band + 1);
        BandCuts& known = bandCuts[band];
        // Scrolling changes only the columns, so a band's cuts normally last from frame to frame.
        // A band without rows has no cuts and is asked for again each time, which returns at once.
        if (known.cuts.empty() || known.top != copies[0].top || known.bottom != copies[0].bottom)
            known = {copies[0].top, copies[0].bottom, gradient.cuts(copies[0].top, copies[0].bottom)};
        gradient.addBand(copies, known.cuts, *source, m_gradientVertices, m_gradientIndices, m_imageVertices,
                         m_imageIndices);
    }
    // Too many vertices for one mesh: the caller falls back to the image.
    if (m_gradientVertices.size() > platform::MAX_MESH_VERTICES || m_imageVertices.size() > platform::MAX_MESH_VERTICES)
        return false;
    // Gradient and patches never cover the same pixel but where the
    // gradient lies under an opaque image: their order is free, and each is
    // one draw.
    painter.drawTriangles(m_gradientVertices, m_gradientIndices, nullptr);
    if (!m_imageIndices.empty()) painter.drawTriangles(m_imageVertices, m_imageIndices, source);
    return true;
}

void Sky::draw(QPainter& painter, float sw, float x, float y, bool reflection) {
    const std::shared_ptr<QBitmap>& source = reflection ? m_reflectionBitmap : m_bitmap;
    const std::vector<BandDraw> draws = bands(sw, x, y, reflection);
    if (drawGradient(painter, draws, reflection)) return;
    for (const BandDraw& band : draws) {
        const platform::Rect& d = band.destination;
        const platform::Rect& r = band.source;
        painter.drawPixmap(QRectF(d.x, d.y, d.width, d.height), source, QRectF(r.x, r.y, r.width, r.height));
    }
}

Color Sky::getColor() const {
    if (!m_bitmap || !m_bitmap->texture()) return Color::white();
    const QTexture& texture = *m_bitmap->texture();
    // Takes the pixel a third across and three quarters down: x = 300, y = 300 for a 900 by 400
    // image. The row is then turned over, since texture rows count from the bottom.
    const int x = m_bitmap->width() / 3, y = 3 * m_bitmap->height() / 4;
    if (!texture.contains(x, texture.height() - 1 - y)) return Color::white();
    return texture.getPixel(x, texture.height() - 1 - y);
}

int Sky::reflectionAlpha(int row, int rows) {
    // rows must not be 0. The top row gets 60, the middle one 78 (150 * 0.125 + 60, cut to an
    // integer), and the last stays below 210. The reflection is thus never opaque, and addBand()
    // leaves holes for its patches.
    const float t = static_cast<float>(row) / static_cast<float>(rows);
    return static_cast<int>(150 * t * t * t + 60);
}
