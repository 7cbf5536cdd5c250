#include "game/terrain/Sky.h"

#include <cmath>

#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/Stream.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QContext.h"

namespace {

float attributeFloat(const QXmlObject& xml, std::string_view name, float fallback) {
    const QXmlAttribute* attribute = xml.attribute(name);
    return attribute ? QStringUtil::toFloat(attribute->value) : fallback;
}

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

std::unique_ptr<Sky> Sky::get(QContext& context, const std::string& path, const std::string& name, QSize bgSize) {
    auto sky = std::make_unique<Sky>();
    sky->load(context, path, name, bgSize);
    return sky;
}

std::string Sky::withoutExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 ? name.substr(0, dot) : name;
}

void Sky::load(QContext& context, const std::string& path, const std::string& name, QSize bgSize) {
    const std::string skyName = withoutExtension(name);
    m_bitmap = ObjImageLoader::current().load(path + skyName, 1);
    if (!m_bitmap) context.log(path + skyName + ": sky image missing (the sky stays empty)");
    m_size = QSize(bgSize.width, m_bitmap.width > 0 ? bgSize.width * m_bitmap.height / m_bitmap.width : 0);
    m_reflectionBitmap = createSkyReflectionBmp(m_bitmap);
    readSlices(context, skyName);
}

void Sky::readSlices(QContext& context, const std::string& name) {
    m_slices.clear();
    float topSpeed = 1;
    if (std::unique_ptr<Stream> stream = QFile::open(FILE_NAME)) {
        const QXmlObject root = QXmlObject::read(*stream);
        for (const QXmlObject& sky : root.name == "skies" ? root.objects : std::vector<QXmlObject>{}) {
            if (sky.name != "sky") continue;
            const QXmlAttribute* skyName = sky.attribute("name");
            if (!skyName) {
                context.log(std::string(FILE_NAME) + ": sky: no \"name\" (skipped)");
                continue;
            }
            if (skyName->value != name) continue;
            topSpeed = attributeFloat(sky, "speed", 1);
            for (const QXmlObject& div : sky.objects) {
                if (div.name != "div") continue;
                if (!isNumber(div.value)) {
                    context.log(std::string(FILE_NAME) + ": div: " + name + ": \"" + div.value +
                                "\" is not a row number (read as 0)");
                }
                m_slices.push_back({QStringUtil::toInt(div.value), attributeFloat(div, "speed", 1)});
            }
            break;
        }
    }
    m_slices.push_back({0, topSpeed});
}

float Sky::getSkyX(float sw, float x, int level) const {
    const float skyWidth = width(sw);
    const float r = std::fmod(x * 0.05f * m_slices[static_cast<size_t>(level)].speed, skyWidth);
    return r < 0 ? r + skyWidth : r;
}

std::vector<Sky::BandDraw> Sky::bands(float sw, float x, float y, bool reflection) const {
    std::vector<BandDraw> draws;
    const ObjImage& source = reflection ? m_reflectionBitmap : m_bitmap;
    const int e = source.height;
    const int h = m_bitmap.height, w = m_bitmap.width;
    if (h <= 0 || w <= 0) return draws;
    const float skyWidth = width(sw);
    int previous = 0;
    float drawn = 0;
    for (size_t i = 0; i < m_slices.size(); ++i) {
        const int b = h - m_slices[i].y;
        const float l = static_cast<float>(static_cast<int>(skyWidth * static_cast<float>(b - previous) / w));
        const int rows = e * (b - previous) / h;
        const int offset = e * previous / h;
        const platform::Rect sourceRect{0, static_cast<float>(e - (offset + rows)), static_cast<float>(source.width),
                                        static_cast<float>(rows)};
        const float g = getSkyX(sw, x, static_cast<int>(i));
        for (int c = -1; c <= 1; ++c) {
            draws.push_back(
                {{(sw - skyWidth) * 0.5f - skyWidth * static_cast<float>(c) - g, y - l - drawn, skyWidth, l},
                 sourceRect});
        }
        drawn += l;
        previous = b;
    }
    return draws;
}

void Sky::draw(QPainter& painter, float sw, float x, float y, bool reflection) {
    const ObjImage& source = reflection ? m_reflectionBitmap : m_bitmap;
    if (!source.bitmap) return;
    for (const BandDraw& band : bands(sw, x, y, reflection)) {
        const platform::Rect& d = band.destination;
        const platform::Rect& r = band.source;
        painter.drawPixmap(QRectF(d.x, d.y, d.width, d.height), source.bitmap, QRectF(r.x, r.y, r.width, r.height));
    }
}

ObjImage Sky::createSkyReflectionBmp(const ObjImage& sky) {
    // Half the size; the rows fade in from the top.
    ObjImage copy = sky;
    copy.width = sky.width / 2;
    copy.height = sky.height / 2;
    if (!sky.bitmap || copy.width <= 0 || copy.height <= 0) return copy;
    std::shared_ptr<QEditableBitmap> faded = sky.bitmap->scaled(copy.width, copy.height)->toEditable();
    if (!faded) return copy;
    QTexture& texture = *faded->texture();
    const int rows = texture.height();
    for (int row = 0; row < rows; ++row) {
        const uint32_t alpha = static_cast<uint32_t>(reflectionAlpha(row, rows)) << 24;
        const int ty = rows - 1 - row;
        for (int column = 0; column < texture.width(); ++column) {
            texture.setPacked(column, ty, (texture.getPacked(column, ty) & 0x00FFFFFFu) | alpha);
        }
    }
    texture.apply();
    copy.bitmap = faded;
    return copy;
}

Color Sky::getColor() const {
    uint8_t rgba[4];
    const int w = m_bitmap.width, h = m_bitmap.height;
    if (!ObjImageLoader::current().pixel(m_bitmap, w / 3, 3 * h / 4, rgba)) return Color::white();
    return Color{rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f};
}

int Sky::reflectionAlpha(int row, int rows) {
    const float t = static_cast<float>(row) / static_cast<float>(rows);
    return static_cast<int>(150 * t * t * t + 60);
}
