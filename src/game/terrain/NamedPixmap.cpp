/*
 * Holds an image under its resource name, loads it through the installed image loader and draws it
 * unstretched.
 */
#include "game/terrain/NamedPixmap.h"

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/models/ObjImage.h"

NamedPixmap::NamedPixmap(std::string name, std::shared_ptr<QBitmap> image)
    : m_name(std::move(name)), m_image(std::move(image)) {}

bool NamedPixmap::load(float scale) {
    const ObjImage loaded = ObjImageLoader::current().load(m_name, scale);
    m_image = loaded.bitmap;
    m_loadedWidth = loaded.width;
    m_loadedHeight = loaded.height;
    return static_cast<bool>(loaded);
}

void NamedPixmap::draw(QPainter& painter, float x, float y, float) {
    if (m_image) painter.drawPixmap(x, y, m_image);
}

// Without a bitmap this falls back on the size the loader reported, so a strip can still be laid
// out from it.
int NamedPixmap::width() const { return m_image ? m_image->width() : m_loadedWidth; }

int NamedPixmap::height() const { return m_image ? m_image->height() : m_loadedHeight; }
