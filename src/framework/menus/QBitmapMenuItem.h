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
    QRect rect() const override { return QRect(position, size); }

    // Also makes the size the new bitmap's.
    void setBitmap(std::shared_ptr<QBitmap> bitmap);
    const std::shared_ptr<QBitmap>& getBitmap() const { return pixmap; }

    QSize size;
    std::shared_ptr<QBitmap> pixmap;
    Color color = Color::white();
};
