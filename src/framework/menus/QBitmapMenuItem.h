#pragma once

#include <memory>

#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "framework/menus/QMenuItem.h"

class QBitmap;

// An image, stretched into its size and tinted by its colour.
class QBitmapMenuItem : public QMenuItem {
public:
    // The size is the bitmap's, or (0, 0) without one.
    QBitmapMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> bitmap);

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    // The picture's rectangle, grown about its centre to the touch size
    // where that is larger: a small picture can still take a thumb's tap.
    QRect rect() const override;

    // Also makes the size the new bitmap's.
    void setBitmap(std::shared_ptr<QBitmap> bitmap);
    const std::shared_ptr<QBitmap>& getBitmap() const { return pixmap; }

    QSize size;
    // The least size of the area a tap hits; (0, 0) for the picture's own.
    QSize touchSize;
    std::shared_ptr<QBitmap> pixmap;
    Color color = Color::white();
};
