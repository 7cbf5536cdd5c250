#include "framework/graphics/QPainter.h"
#include "game/terrain/GroundPixmap.h"

// A tile is drawn in slices: the top rows as they are, the middle rows
// stretched down to the baseline whatever the lift, and the rows below the
// mirror line under the baseline.

void GroundPixmap::drawStretched(QPainter& painter, float x, float y, float height) {
    const std::shared_ptr<QBitmap>& bitmap = m_image.bitmap;
    const float w = static_cast<float>(m_image.width);
    const float dw = w + WIDTH_ADJUST;
    const float top = static_cast<float>(m_topDrawHeight);
    painter.drawPixmap(QRectF(x, y - height - static_cast<float>(m_topHeight), dw, top), bitmap, QRectF(0, 0, w, top));
    const int n = static_cast<int>(static_cast<float>(m_topHeight) + height - top);
    if (n >= 1) {
        painter.drawPixmap(QRectF(x, y - static_cast<float>(n), dw, static_cast<float>(n)), bitmap,
                           QRectF(0, top, w, static_cast<float>(m_bottomDrawY - m_topDrawHeight)));
    }
}

void GroundPixmap::draw(QPainter& painter, float x, float y, float height, float reflection) {
    if (!m_image.bitmap) return;
    if (reflection > 0) {
        const float b = y + static_cast<float>(m_bottomY - m_bottomDrawY);
        painter.save();
        m_reflectionMatrix.reset();
        m_reflectionMatrix.translate(0, -b);
        m_reflectionMatrix.scale(1, -1);
        m_reflectionMatrix.translate(0, b);
        // The mirror applies first, then whatever the painter already holds.
        m_reflectionMatrix.multiply(painter.matrix());
        painter.setMatrix(nullptr);
        painter.setMatrix(m_reflectionMatrix);
        painter.setOpacity(reflection);
        drawStretched(painter, x, b, height);
        painter.restore();
    }
    drawStretched(painter, x, y, height);
    const float w = static_cast<float>(m_image.width);
    const float rows = static_cast<float>(m_image.height - m_bottomDrawY);
    painter.drawPixmap(QRectF(x, y, w + WIDTH_ADJUST, rows), m_image.bitmap,
                       QRectF(0, static_cast<float>(m_bottomDrawY), w, rows));
}
