#include "game/terrain/NamedPixmap.h"

bool NamedPixmap::load(float scale) {
    m_image = ObjImageLoader::current().load(m_name, scale);
    return static_cast<bool>(m_image);
}

// Drawn by the painter once bitmaps can be drawn; until then a strip lays out
// its images without showing them.
void NamedPixmap::draw(QPainter&, float, float, float) {}

int NamedPixmap::width() const { return m_image.width; }

int NamedPixmap::height() const { return m_image.height; }
