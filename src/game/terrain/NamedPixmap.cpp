#include "game/terrain/NamedPixmap.h"

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

void NamedPixmap::draw(QPainter& painter, float x, float y, float) {
    if (m_image) painter.drawPixmap(x, y, m_image);
}

int NamedPixmap::width() const { return m_image ? m_image->width() : 0; }

int NamedPixmap::height() const { return m_image ? m_image->height() : 0; }
