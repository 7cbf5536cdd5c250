#pragma once

#include <string>

#include "framework/graphics/QPainter.h"
#include "framework/menus/QBitmapTextMenuItem.h"

class QFont;

// A stretchable button image (nine slices) with one or more centred rows of
// text; the button grows to hold its text.
class QButtonMenuItem : public QBitmapTextMenuItem {
public:
    // font: not owned; it outlives the item.
    QButtonMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> pixmap, const std::string& text,
                    QFont* font, Color textColor, QPainter::QAlign align = QPainter::QAlign::Center);

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;

    // Size from the bitmap and the text: at least the widest line plus one
    // font size wide, and one font size per row plus one high.
    void calculate();
    // The size follows the new text.
    void setText(const std::string& text) {
        m_text = text;
        calculate();
    }

    Color m_textColor;
    int rows = 1;
};
