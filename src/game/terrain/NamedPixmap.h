#pragma once

#include <memory>
#include <string>

#include "game/terrain/Pixmap.h"

class QBitmap;

// An image known by the resource path it is loaded from.
class NamedPixmap : public Pixmap {
public:
    explicit NamedPixmap(std::string name, std::shared_ptr<QBitmap> image = nullptr);

    const std::string& name() const { return m_name; }
    const std::shared_ptr<QBitmap>& image() const { return m_image; }
    // The same pixels from elsewhere (a shared page); the size stays.
    void setImage(std::shared_ptr<QBitmap> image) { m_image = std::move(image); }
    // Loads the packaged image at the given scale through the installed image
    // loader; false when it is missing.
    bool load(float scale);

    // The image at its logical size with its top left at (x, y); nothing
    // while no image is loaded.
    void draw(QPainter& painter, float x, float y, float reflection) override;
    // The image's logical size; 0 while no image is loaded.
    int width() const override;
    int height() const override;

protected:
    std::string m_name;
    std::shared_ptr<QBitmap> m_image;
    // The size the loader gave; a loader may know sizes without bitmaps.
    int m_loadedWidth = 0;
    int m_loadedHeight = 0;
};
