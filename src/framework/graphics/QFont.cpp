#include "framework/graphics/QFont.h"

int QFont::indexOf(const std::string& text, char c) {
    const size_t at = text.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

void QFont::draw(QPainter& painter, Color color, float x, float y, const std::string& text, QPainter::QAlign align) {
    painter.save();
    // setColor multiplies alpha by the opacity once more: text shows at
    // color alpha x opacity squared, as it always has.
    painter.setColor(color.multiplied(painter.color()));
    // A line feed at the very start of what is left does not break: that
    // rest is one row. Rows are cut into a buffer that keeps its room, so
    // that drawing the same texts every frame allocates nothing.
    size_t start = 0;
    for (size_t feed = text.find('\n'); feed != std::string::npos && feed > start; feed = text.find('\n', start)) {
        m_row.assign(text, start, feed - start);
        drawRow(painter, x, y, m_row, align);
        start = feed + 1;
        y += size;
    }
    if (start == 0) {
        drawRow(painter, x, y, text, align);
    } else {
        m_row.assign(text, start, std::string::npos);
        drawRow(painter, x, y, m_row, align);
    }
    painter.restore();
}
