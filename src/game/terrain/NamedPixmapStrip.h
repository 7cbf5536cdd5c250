#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/graphics/Color.h"
#include "game/terrain/NamedPixmap.h"
#include "game/terrain/PixmapStrip.h"

class World;

// A scrolling row of named images; the same image may stand in it several
// times and is loaded once.
class NamedPixmapStrip : public PixmapStrip {
public:
    // How images of the near strip are tinted: the sky colour over the
    // lower `height` rows (8-bit channels).
    struct Reflection {
        Reflection(const Color& color, int height);
        uint8_t red, green, blue, alpha;
        int height;
    };

    // Appends the image called name (loading it only the first time); none
    // when it is missing, and then nothing is appended.
    NamedPixmap* add(World& world, const std::string& name, const std::optional<Reflection>& reflection);
    NamedPixmap* find(const std::string& name) const;
    // Moves the loaded images onto one shared texture, so the strip is drawn
    // in one call; once every image is added.
    void packImages();

    // Wraps x into [0, width) by one step.
    void setX(float x);
    float x() const { return m_x; }

    int pixmapCount() const override { return static_cast<int>(pixmaps.size()); }
    Pixmap* pixmapAt(int index) const override { return pixmaps[static_cast<size_t>(index)]; }
    float width() const override { return m_totalWidth; }
    void reset() override;

    // The strip's order; entries may repeat. The images are owned below.
    std::vector<NamedPixmap*> pixmaps;
    // The tint each image was given when it was added, by element.
    std::vector<std::optional<Reflection>> reflections;

protected:
    // Called once the images are on their shared texture.
    virtual void imagesPacked() {}

    std::vector<std::unique_ptr<NamedPixmap>> m_loaded;
    float m_x = 0;
    float m_totalWidth = 0;
};
