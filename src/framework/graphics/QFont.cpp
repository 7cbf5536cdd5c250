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
    std::string rest = text;
    // A line feed at the very start does not break: such a text is one row.
    for (int feed = indexOf(rest, '\n'); feed >= 1; feed = indexOf(rest, '\n')) {
        drawRow(painter, x, y, rest.substr(0, static_cast<size_t>(feed)), align);
        rest.erase(0, static_cast<size_t>(feed) + 1);
        y += size;
    }
    drawRow(painter, x, y, rest, align);
    painter.restore();
}
