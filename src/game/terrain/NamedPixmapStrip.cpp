/*
 * Builds a scrolling row from named images. add loads and tints an image on first use and appends
 * a pointer to it, so m_loaded owns each image once while pixmaps may repeat it, with reflections
 * kept in step by index. packImages comes after the last add, and setX then moves the row within
 * its total width.
 */
#include "game/terrain/NamedPixmapStrip.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/graphics/RuntimeAtlas.h"
#include "game/sim/World.h"

namespace {

// The clamp keeps the cast within a byte's range; 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float channel) {
    // Halves go to the even neighbour, like the colour conversion of the
    // images themselves.
    return static_cast<uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Lays the reflection colour over the whole image at half opacity, drawn
// flipped as the reflection is.
void tint(QBitmap& image, const NamedPixmapStrip::Reflection& reflection) {
    auto colour = std::make_shared<QBitmap>(1, 1);
    // Red goes in the lowest byte and alpha in the highest. Each channel is widened before its
    // shift, as alpha << 24 could overflow a signed int.
    colour->texture()->setPacked(0, 0,
                                 uint32_t(reflection.red) | uint32_t(reflection.green) << 8 |
                                     uint32_t(reflection.blue) << 16 | uint32_t(reflection.alpha) << 24);
    colour->texture()->apply();
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // Capped so that the second rectangle's height, h - rh, cannot turn negative. Before the flip,
    // h = 100 and rh = 30 split into rows 70 to 100 and 0 to 70.
    const float rh = std::min(static_cast<float>(reflection.height), h);
    QPainter painter(&image);
    painter.setOpacity(0.5f);
    QMatrix flip;
    flip.reset();
    flip.translate(0, -h);
    flip.scale(1, -1);
    painter.setMatrix(flip);
    painter.drawPixmap(QRectF(0, h - rh, w, rh), colour.get());
    painter.drawPixmap(QRectF(0, 0, w, h - rh), colour.get(), QRectF(0, -1, 1, 2));
    painter.render();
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
        // Leaves before either list is touched, so they stay the same length.
        if (!loaded->load(world.imageScale())) return nullptr;
        // Only a fresh load is tinted, so repeating a name does not lay the colour on twice. The
        // loader may give a size without a bitmap, hence the image test.
        if (reflection && loaded->image()) tint(*loaded->image(), *reflection);
        pixmap = loaded.get();
        m_loaded.push_back(std::move(loaded));
    }
    pixmaps.push_back(pixmap);
    reflections.push_back(reflection);
    m_totalWidth += static_cast<float>(pixmap->width());
    return pixmap;
}

void NamedPixmapStrip::packImages() {
    std::vector<std::shared_ptr<QBitmap>> images;
    for (const auto& pixmap : m_loaded) images.push_back(pixmap->image());
    const std::vector<std::shared_ptr<QBitmap>> packed = RuntimeAtlas::pack(images);
    // Relies on pack returning one image per input in the same order. Sizes are untouched, so the
    // total width still holds.
    for (size_t i = 0; i < m_loaded.size(); ++i) m_loaded[i]->setImage(packed[i]);
    imagesPacked();
}

// With a width of 300, 310 becomes 10 and -20 becomes 280, but 650 only drops to 350, so a caller
// must not overshoot by more than one width.
void NamedPixmapStrip::setX(float x) {
    m_x = x;
    if (x >= m_totalWidth) {
        m_x = x - m_totalWidth;
    } else if (x < 0) {
        m_x = m_totalWidth + x;
    }
}

// Destroys the images, so pointers obtained from add or find are dead afterwards.
void NamedPixmapStrip::reset() {
    pixmaps.clear();
    reflections.clear();
    m_loaded.clear();
    m_x = 0;
    m_totalWidth = 0;
}
