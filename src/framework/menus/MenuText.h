#pragma once

#include <string>

#include "framework/geometry/QRect.h"
#include "framework/graphics/QPainter.h"

class QFont;

// Text measures shared by the items that show text.
namespace MenuText {

// 1 + the number of line feeds.
int rows(const std::string& text);
// The width of the widest line.
float widestLine(QFont& font, const std::string& text);
// The text with line feeds put between words so that no line is wider than
// maxWidth; a single word wider than that keeps a line of its own. Line
// feeds already in the text stay.
std::string wrap(QFont& font, const std::string& text, float maxWidth);
// Where aligned text starts in r: its centre, left or right edge (integer half).
float alignedX(const QRect& r, QPainter::QAlign align);

}  // namespace MenuText
