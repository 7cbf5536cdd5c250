/*
 * Turns packaged pictures into ObjImage values and derives the destroyed look of an object from
 * its intact picture. Loading asks the content store first and reports a missing image as an empty
 * result. The destroyed picture is cut from the bottom of the source and drawn over, and where
 * that cannot be done the intact image is returned instead. Pixel reads go through the bitmap's
 * texture.
 */
#include "game/models/BitmapImages.h"

#include <algorithm>
#include <vector>

#include "framework/data/QFile.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/shell/QContext.h"

namespace {

ObjImage fromBitmap(std::shared_ptr<QBitmap> bitmap) {
    ObjImage image;
    if (!bitmap) return image;
    image.width = bitmap->width();
    image.height = bitmap->height();
    // Moved only after the sizes have been read through the pointer.
    image.bitmap = std::move(bitmap);
    image.present = true;
    return image;
}

}  // namespace

ObjImage BitmapImages::load(const std::string& name, float scale) {
    // Models probe for their numbered images until one is missing: a missing
    // image is an answer here, not a problem worth a log line.
    const platform::ContentStore* content = QContext::instance().platform().content;
    if (!content || !content->load(QFile::GetAssetName(name), platform::AssetKind::Image)) return {};
    return fromBitmap(QBitmap::load(name, scale));
}

// The mask's proportions decide how many bottom rows remain. A 200 x 100 source with a 100 x 30
// mask keeps 200 * 30 / 100 = 60 rows, starting at row 40. The result is capped at the source's
// height, and without a mask the full height stays.
ObjImage BitmapImages::createDestroyedImage(QContext*, const ObjImage& image, const ObjImage* mask) {
    if (!image.bitmap || image.width <= 0 || image.height <= 0) return image;
    const QBitmap& source = *image.bitmap;
    int rows = source.height();
    if (mask && mask->bitmap && mask->width > 0) {
        rows = std::min(source.width() * mask->height / mask->width, source.height());
    }
    // The integer division can give 0 rows for a very flat mask.
    if (rows <= 0) return image;
    std::shared_ptr<QEditableBitmap> copy = source.toEditable(QRect(0, source.height() - rows, source.width(), rows));
    if (!copy) return image;
    // Without a drawing layer the copy keeps the plain picture.
    if (QContext::instance().platform().drawing) {
        // The same strip, then the mask, is drawn over the copy with this colour and opacity.
        QPainter painter(copy.get());
        painter.setColor(Color(0, 0, 0, 1));
        painter.setOpacity(0.5f);
        const QRectF all(0, 0, static_cast<float>(copy->width()), static_cast<float>(copy->height()));
        painter.drawPixmap(all, &source,
                           QRectF(0, static_cast<float>(source.height() - rows), static_cast<float>(source.width()),
                                  static_cast<float>(rows)));
        if (mask && mask->bitmap) painter.drawPixmap(all, mask->bitmap.get());
        painter.render();
    }
    return fromBitmap(copy);
}

// On false the output bytes are left untouched. Coordinates outside the image are clamped and read
// the nearest edge.
bool BitmapImages::pixel(const ObjImage& image, int x, int y, uint8_t rgba[4]) {
    if (!image.bitmap || !image.bitmap->texture() || image.width <= 0 || image.height <= 0) return false;
    const QTexture& texture = *image.bitmap->texture();
    // Logical pixels to texture pixels; rows of the texture count from the bottom.
    const int tx = std::clamp(x * texture.width() / image.width, 0, texture.width() - 1);
    const int ty = std::clamp(y * texture.height() / image.height, 0, texture.height() - 1);
    // Row 0 of the image in a texture 100 high is texture row 99.
    const uint32_t packed = texture.getPacked(tx, texture.height() - 1 - ty);
    // The lowest byte of the packed value becomes rgba[0].
    for (int c = 0; c < 4; ++c) rgba[c] = static_cast<uint8_t>(packed >> (8 * c));
    return true;
}
