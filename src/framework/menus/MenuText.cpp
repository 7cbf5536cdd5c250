/*
 * Counts, measures, breaks and aligns text that may span several lines, with a line feed as the
 * only line separator. Nothing is kept between calls: widths come from the font passed in, and
 * wrap returns a new string.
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
        // On the last line feed is npos, and npos - start is at least what remains, so substr runs
        // to the end.
        widest = std::max(widest, font.getWidth(text.substr(start, feed - start)));
        if (feed == std::string::npos) return widest;
        start = feed + 1;
    }
}

std::string wrap(QFont& font, const std::string& text, float maxWidth) {
    std::string out, line, word;
    auto endWord = [&] {
        // A second space in a row finds no word, so runs of spaces shrink to one and leading ones
        // vanish.
        if (word.empty()) return;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty-line test keeps an overlong first word from putting a blank line before
        // itself.
        if (!line.empty() && font.getWidth(longer) > maxWidth) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            endWord();
        } else if (c == '\n') {
            endWord();
            out += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    endWord();
    return out + line;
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
