#include "framework/graphics/QPainter.h"

void QPainter::clear(float red, float green, float blue, float alpha) {
    if (m_drawing) m_drawing->clear(red, green, blue, alpha, true, true);
}
