/*
 * Fades and draws one note: its opacity is the least of 1, the seconds left and the seconds
 * elapsed, so a 3 s note with 2.8 left has 0.2.
 */
#include "framework/menus/QMenuNote.h"

#include <algorithm>

#include "framework/graphics/QFont.h"
#include "framework/graphics/QPainter.h"

float QMenuNote::opacity() const { return std::min({1.0f, m_secs, m_totalSecs - m_secs}); }

void QMenuNote::draw(QPainter& painter, QFont& font, Color textColor, Color) const {
    painter.setOpacity(opacity());
    const QSize s = painter.size();
    font.draw(painter, textColor, 0.5f * static_cast<float>(s.width), baselineShare() * static_cast<float>(s.height), m_message,
              QPainter::QAlign::Center);
}
