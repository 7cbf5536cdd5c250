/*
 * Draws a plate as two end slices and, where there is room, a stretched middle, all cut from one
 * image inside a save and restore so that the tint ends with the call.
 */
#include "framework/graphics/QPlate.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

void drawPlate(QPainter& painter, const QBitmap* plate, const QRectF& r, Color color) {
    if (!plate || r.w <= 0 || r.h <= 0) return;
    const float w = static_cast<float>(plate->width()), h = static_cast<float>(plate->height());
    // Each end is as wide as half the image's height, drawn at half the plate's.
    const float end = std::min(h * 0.5f, w * 0.5f);
    // Capped at half the width so the ends cannot overlap: a 30 by 40 plate gets two ends of 15
    // and no middle.
    const float drawnEnd = std::min(r.h * 0.5f, r.w * 0.5f);
    painter.save();
    painter.setColor(color);
    painter.drawPixmap(QRectF(r.x, r.y, drawnEnd, r.h), plate, QRectF(0, 0, end, h));
    if (r.w > 2 * drawnEnd)
        painter.drawPixmap(QRectF(r.x + drawnEnd, r.y, r.w - 2 * drawnEnd, r.h), plate, QRectF(end, 0, w - 2 * end, h));
    painter.drawPixmap(QRectF(r.x + r.w - drawnEnd, r.y, drawnEnd, r.h), plate, QRectF(w - end, 0, end, h));
    painter.restore();
}
