#include "framework/menus/QMenuNote.h"

#include <algorithm>

#include "framework/geometry/QMatrix.h"
#include "framework/graphics/QFont.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QPlate.h"

float QMenuNote::opacity() const { return std::min({1.0f, m_secs, m_totalSecs - m_secs}); }

float QMenuNote::enlargement(const QMenuNoteStyle& style, float lineHeight, float screenHeight) {
    const float capitals = lineHeight * style.capitalsOfLine;
    if (style.minCapitals <= 0 || capitals <= 0) return 1;
    return std::max(1.0f, style.minCapitals * screenHeight / capitals);
}

void QMenuNote::draw(QPainter& painter, QFont& font, Color textColor, Color bgColor,
                     const QMenuNoteStyle& style) const {
    painter.setOpacity(opacity());
    const QSize s = painter.size();
    const float x = 0.5f * static_cast<float>(s.width), y = style.lineY * static_cast<float>(s.height);
    const float k = enlargement(style, font.size, static_cast<float>(s.height));
    painter.save();
    QMatrix larger;
    larger.translate(-x, -y);
    larger.scale(k, k);
    larger.translate(x, y);
    painter.setMatrix(larger);
    // The plate reaches a third of a line beyond the rows on every side.
    const size_t lines = 1 + static_cast<size_t>(std::count(m_message.begin(), m_message.end(), '\n'));
    float widest = 0;
    if (lines == 1) {
        // The usual note: measured as it is, without a copy each frame.
        widest = font.getWidth(m_message);
    } else {
        for (size_t start = 0; start <= m_message.size();) {
            const size_t end = std::min(m_message.find('\n', start), m_message.size());
            widest = std::max(widest, font.getWidth(m_message.substr(start, end - start)));
            start = end + 1;
        }
    }
    const float textH = font.size * static_cast<float>(lines);
    const float top = y - font.size * style.baselineOfLine;
    if (style.plate) {
        const float pad = font.size * 0.35f;
        drawPlate(painter, style.plate,
                  QRectF(x - widest * 0.5f - 2 * pad, top - pad * 0.5f, widest + 4 * pad, textH + pad), bgColor);
    }
    font.draw(painter, textColor, x, y, m_message, QPainter::QAlign::Center);
    painter.restore();
}
