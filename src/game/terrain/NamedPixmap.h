#pragma once

#include <string>

#include "game/models/ObjImage.h"
#include "game/terrain/Pixmap.h"

// An image known by the resource path it is loaded from.
class NamedPixmap : public Pixmap {
public:
    explicit NamedPixmap(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }

    // Loads the packaged image at the given scale; false when it is missing.
    bool load(float scale);
    const ObjImage& image() const { return m_image; }

    void draw(QPainter& painter, float x, float y, float reflection) override;
    // The image's logical size; 0 while no image is loaded.
    int width() const override;
    int height() const override;

protected:
    std::string m_name;
    ObjImage m_image;
};
