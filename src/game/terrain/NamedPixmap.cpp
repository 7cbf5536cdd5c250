#include "framework/graphics/QPainter.h"
#include "game/terrain/NamedPixmap.h"

bool NamedPixmap::load(float scale) {
    m_image = ObjImageLoader::current().load(m_name, scale);
    return static_cast<bool>(m_image);
}

void NamedPixmap::draw(QPainter& painter, float x, float y, float) {
    if (m_image.bitmap) painter.drawPixmap(x, y, m_image.bitmap);
}

int NamedPixmap::width() const { return m_image.width; }

int NamedPixmap::height() const { return m_image.height; }
