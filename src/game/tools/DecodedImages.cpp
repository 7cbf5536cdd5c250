#include "game/tools/DecodedImages.h"

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

ObjImage DecodedImages::load(const std::string& name, float scale) {
    ObjImage image = PackagedImageSizes::load(name, scale);
    if (!image) {
        m_missing.push_back(name);
        return image;
    }
    image.bitmap = QBitmap::load(name, scale);
    // An image whose header reads but whose pixels do not decode is logged
    // by the bitmap loader.
    if (!image.bitmap) return {};
    image.width = image.bitmap->width();
    image.height = image.bitmap->height();
    return image;
}

ObjImage DecodedImages::createDestroyedImage(QContext*, const ObjImage& image, const ObjImage*) {
    if (!image.bitmap || !image.bitmap->texture()) return image;
    const QSize pixels(image.bitmap->texture()->width(), image.bitmap->texture()->height());
    auto darkened = std::make_shared<QBitmap>(pixels.width, pixels.height);
    {
        QPainter painter(darkened.get());
        painter.setColor(Color(0.5f, 0.5f, 0.5f, 1));
        painter.drawPixmap(QRectF(0, 0, float(pixels.width), float(pixels.height)), image.bitmap);
        painter.render();
    }
    ObjImage destroyed = image;
    destroyed.bitmap = darkened->scaled(image.width, image.height);
    return destroyed;
}

bool DecodedImages::pixel(const ObjImage& image, int x, int y, uint8_t rgba[4]) {
    if (!image.bitmap || !image.bitmap->texture() || image.width <= 0 || image.height <= 0) return false;
    const int tw = image.bitmap->texture()->width(), th = image.bitmap->texture()->height();
    const int px = x * tw / image.width, py = y * th / image.height;
    if (px < 0 || py < 0 || px >= tw || py >= th) return false;
    std::vector<int32_t> one(1);
    image.bitmap->getPixels(one, px, py, 1, 1);
    const uint32_t packed = static_cast<uint32_t>(one[0]);
    // Packed with red in the lowest byte.
    for (int channel = 0; channel < 4; ++channel) rgba[channel] = uint8_t(packed >> (8 * channel));
    return true;
}

std::vector<std::string> DecodedImages::takeMissing() {
    std::vector<std::string> missing;
    missing.swap(m_missing);
    return missing;
}
