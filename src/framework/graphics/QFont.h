#pragma once

#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/QPainter.h"

// A font: rows of text drawn with a painter, left-, right- or centre-aligned
// on a baseline, one row per line.
class QFont {
public:
    virtual ~QFont() = default;

    // y is the baseline.
    virtual void drawRow(QPainter& painter, float x, float y, const std::string& text, QPainter::QAlign align) = 0;
    virtual float getWidth(const std::string& line) = 0;

    // The first index of c in text, -1 when absent.
    static int indexOf(const std::string& text, char c);
    // Text in color (times the painter's colour), split at line feeds into
    // rows `size` apart. The painter's state is left as it was.
    void draw(QPainter& painter, Color color, float x, float y, const std::string& text, QPainter::QAlign align);

    // Line height in screen pixels, also the step between lines.
    float size = 0;

private:
    std::string m_row;
};
