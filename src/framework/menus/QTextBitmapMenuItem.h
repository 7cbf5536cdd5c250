#pragma once

#include <string>

#include "framework/graphics/QPainter.h"
#include "framework/menus/QBitmapTextMenuItem.h"

class QFont;

// Text drawn over an image, as a text item draws it.
class QTextBitmapMenuItem : public QBitmapTextMenuItem {
public:
    // font: not owned; it outlives the item.
    QTextBitmapMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> pixmap, const std::string& text,
                        QFont* font, Color fontColor, QPainter::QAlign align = QPainter::QAlign::Center);

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    int rows() const;

    Color m_fontColor;
};
