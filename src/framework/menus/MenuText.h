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
// Where aligned text starts in r: its centre, left or right edge (integer half).
float alignedX(const QRect& r, QPainter::QAlign align);

}  // namespace MenuText
