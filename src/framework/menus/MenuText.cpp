/*
 * Measures text that may span several lines, and finds the x at which it is drawn for a given
 * alignment.
 */
#include "framework/menus/MenuText.h"

#include <algorithm>

#include "framework/graphics/QFont.h"

namespace MenuText {

int rows(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

float widestLine(QFont& font, const std::string& text) {
    float widest = 0;
    size_t start = 0;
    while (true) {
        const size_t feed = text.find('\n', start);
        // On the last line feed is npos, so the count is huge and substr stops at the end of the
        // text. An empty text is measured as one empty line.
        widest = std::max(widest, font.getWidth(text.substr(start, feed - start)));
        if (feed == std::string::npos) return widest;
        start = feed + 1;
    }
}

float alignedX(const QRect& r, QPainter::QAlign align) {
    switch (align) {
        case QPainter::QAlign::Left:
            return static_cast<float>(r.x);
        case QPainter::QAlign::Right:
            return static_cast<float>(r.x + r.w);
        case QPainter::QAlign::Center:
            break;
    }
    return static_cast<float>(r.x + r.w / 2);
}

}  // namespace MenuText
