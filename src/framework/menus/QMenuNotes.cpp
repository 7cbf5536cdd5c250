/*
 * Runs a queue of timed notes in which only the front one ages and is drawn, while the rest wait
 * with their time untouched.
 */
#include "framework/menus/QMenuNotes.h"

#include <algorithm>

#include "framework/graphics/QFont.h"
#include "framework/graphics/QPainter.h"

namespace {

// A held note stays at least this long ahead, past its fade-in.
constexpr float HELD_SECS = 1.5f;

}  // namespace

void QMenuNotes::holdMessage(const std::string& message) {
    if (m_notes.empty()) {
        m_notes.emplace_back(message, HELD_SECS + 1, true);
        return;
    }
    QMenuNote& front = m_notes.front();
    if (m_notes.size() > 1 || front.m_message != message) return;
    if (front.m_secs < HELD_SECS) {
        // Both times grow alike, so the elapsed time, and with it the fade-in, is kept: 1.4 left
        // of 2.5 becomes 1.5 of 2.6.
        const float more = HELD_SECS - front.m_secs;
        front.m_secs += more;
        front.m_totalSecs += more;
    }
}

void QMenuNotes::onTick(float secs) {
    while (!m_notes.empty()) {
        const float left = m_notes.front().onTick(secs);
        if (left > 0) return;
        m_notes.pop_front();
        // With 0.2 s left, a tick of 0.5 drops the note and hands 0.3 to the next.
        secs = -left;
    }
}

void QMenuNotes::draw(QPainter& painter) {
    if (m_notes.empty() || !m_font) return;
    const float opacity = painter.opacity();
    m_notes.front().draw(painter, fontOf(m_notes.front()), m_fontColor, m_backgroundColor, m_style);
    painter.setOpacity(opacity);
}
