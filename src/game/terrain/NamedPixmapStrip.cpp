#include "game/terrain/NamedPixmapStrip.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/QTexture.h"
#include "framework/shell/QContext.h"
#include "game/objects/World.h"

namespace {

uint8_t toByte(float channel) {
    // Halves go to the even neighbour, like the colour conversion of the
    // images themselves.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

NamedPixmapStrip::Reflection::Reflection(const Color& color, int reflectionHeight)
    : red(toByte(color.r)),
      green(toByte(color.g)),
      blue(toByte(color.b)),
      alpha(toByte(color.a)),
      height(reflectionHeight) {}

void NamedPixmapStrip::tint(NamedPixmap& pixmap, const Reflection& reflection) {
    const std::shared_ptr<QBitmap>& image = pixmap.image().bitmap;
    if (!image || !QContext::instance().platform().drawing) return;
    const uint8_t rgba[4] = {reflection.red, reflection.green, reflection.blue, reflection.alpha};
    auto colour = std::make_shared<QBitmap>(std::make_shared<QTexture>(1, 1, rgba, false, platform::WrapMode::Clamp));
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    const float rh = std::min(static_cast<float>(reflection.height), h);
    QPainter painter(image.get());
    painter.setOpacity(0.5f);
    QMatrix flip;
    flip.translate(0, -h);
    flip.scale(1, -1);
    painter.setMatrix(flip);
    // The two fills cover the image once: it takes on the sky's colour by half.
    painter.drawPixmap(QRectF(0, h - rh, w, rh), colour);
    painter.drawPixmap(QRectF(0, 0, w, h - rh), colour, QRectF(0, -1, 1, 2));
    painter.render();
}

NamedPixmap* NamedPixmapStrip::find(const std::string& name) const {
    for (NamedPixmap* pixmap : pixmaps) {
        if (pixmap->name() == name) return pixmap;
    }
    return nullptr;
}

NamedPixmap* NamedPixmapStrip::add(World& world, const std::string& name, const std::optional<Reflection>& reflection) {
    NamedPixmap* pixmap = find(name);
    if (!pixmap) {
        auto loaded = std::make_unique<NamedPixmap>(name);
        if (!loaded->load(world.imageScale())) return nullptr;
        if (reflection) tint(*loaded, *reflection);
        pixmap = loaded.get();
        m_loaded.push_back(std::move(loaded));
    }
    pixmaps.push_back(pixmap);
    reflections.push_back(reflection);
    m_totalWidth += static_cast<float>(pixmap->width());
    return pixmap;
}

void NamedPixmapStrip::setX(float x) {
    m_x = x;
    if (x >= m_totalWidth) {
        m_x = x - m_totalWidth;
    } else if (x < 0) {
        m_x = m_totalWidth + x;
    }
}

void NamedPixmapStrip::reset() {
    pixmaps.clear();
    reflections.clear();
    m_loaded.clear();
    m_x = 0;
    m_totalWidth = 0;
}
