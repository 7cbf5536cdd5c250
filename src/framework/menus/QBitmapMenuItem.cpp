/*
 * Draws one image stretched to its size and reports a hit rectangle that may be larger than the
 * picture. Drawing uses position and size alone, so touchSize never changes what is seen.
 */
#include "framework/menus/QBitmapMenuItem.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

QBitmapMenuItem::QBitmapMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> bitmap)
    : QMenuItem(std::move(msg)) {
    setBitmap(std::move(bitmap));
}

void QBitmapMenuItem::setBitmap(std::shared_ptr<QBitmap> bitmap) {
    pixmap = std::move(bitmap);
    size = pixmap ? pixmap->size() : QSize(0, 0);
}

QRect QBitmapMenuItem::rect() const {
    const int w = std::max(size.width, touchSize.width), h = std::max(size.height, touchSize.height);
    // A picture 20 wide at x 100 with a touch width of 48 gives 100 - 14 = 86, so both share the
    // centre 110.
    return QRect(position.x - (w - size.width) / 2, position.y - (h - size.height) / 2, w, h);
}

void QBitmapMenuItem::draw(QPainter& painter, const SelectedItems&) {
    if (!pixmap) return;
    painter.save();
    painter.setColor(color);
    painter.drawPixmap(QRectF(position, size), pixmap.get());
    painter.restore();
}
