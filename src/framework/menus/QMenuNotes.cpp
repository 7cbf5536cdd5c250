#include "framework/menus/QMenuNotes.h"

#include "framework/graphics/QPainter.h"

void QMenuNotes::onTick(float secs) {
    while (!m_notes.empty()) {
        const float left = m_notes.front().onTick(secs);
        if (left > 0) return;
        m_notes.pop_front();
        secs = -left;
    }
}

void QMenuNotes::draw(QPainter& painter) {
    if (m_notes.empty() || !m_font) return;
    const float opacity = painter.opacity();
    m_notes.front().draw(painter, *m_font, m_fontColor, m_backgroundColor, m_style);
    painter.setOpacity(opacity);
}
