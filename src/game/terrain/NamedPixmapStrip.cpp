#include "game/terrain/NamedPixmapStrip.h"

#include <algorithm>
#include <cmath>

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
