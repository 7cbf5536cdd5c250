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
        const float more = HELD_SECS - front.m_secs;
        front.m_secs += more;
        front.m_totalSecs += more;
    }
}

QRectF QMenuNotes::plateRect(const QMenuNote& note, QSize screen) {
    float width = 0;
    int rows = 0;
    for (size_t start = 0; start <= note.m_message.size(); ++rows) {
        size_t end = note.m_message.find('\n', start);
        if (end == std::string::npos) end = note.m_message.size();
        m_row.assign(note.m_message, start, end - start);
        width = std::max(width, fontOf(note).getWidth(m_row));
        start = end + 1;
    }
    const float line = fontOf(note).size;
    const float baseline = note.baselineShare() * static_cast<float>(screen.height);
    const float margin = 0.5f * line;
    // The capitals rise about four fifths of a line above the baseline.
    return QRectF(0.5f * static_cast<float>(screen.width) - 0.5f * width - margin, baseline - 0.8f * line - margin * 0.5f,
                  width + 2 * margin, static_cast<float>(rows) * line + margin);
}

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
    const QMenuNote& note = m_notes.front();
    if (note.m_onPlate) {
        const QRectF r = plateRect(note, painter.size());
        Color c = m_backgroundColor;
        c.a *= 0.6f * note.opacity();
        m_plateVertices.assign(4, platform::MeshVertex{});
        const float xs[] = {r.x, r.x + r.w, r.x + r.w, r.x}, ys[] = {r.y, r.y, r.y + r.h, r.y + r.h};
        for (size_t i = 0; i < 4; ++i) {
            platform::MeshVertex& v = m_plateVertices[i];
            v.x = xs[i];
            v.y = ys[i];
            v.red = c.r, v.green = c.g, v.blue = c.b, v.alpha = c.a;
        }
        m_plateIndices.assign({0, 1, 2, 0, 2, 3});
        painter.setOpacity(1);
        painter.drawTriangles(m_plateVertices, m_plateIndices, nullptr);
    }
    note.draw(painter, fontOf(note), m_fontColor, m_backgroundColor);
    painter.setOpacity(opacity);
}
