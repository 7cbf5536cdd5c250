#pragma once

#include <memory>
#include <string>

#include "framework/graphics/QPainter.h"
#include "framework/menus/QBitmapMenuItem.h"

class QFont;

// An image with text over it: the text, its font and its alignment, which a
// button and a text-on-image item hold alike. Each kind keeps its own colour
// for the text and lays the text out in its own way.
class QBitmapTextMenuItem : public QBitmapMenuItem {
public:
    const std::string& getText() const { return m_text; }

    std::string m_text;
    QFont* m_font;  // not owned; it outlives the item
    QPainter::QAlign m_align;

protected:
    QBitmapTextMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> pixmap, const std::string& text,
                        QFont* font, QPainter::QAlign align)
        : QBitmapMenuItem(std::move(msg), std::move(pixmap)), m_text(text), m_font(font), m_align(align) {}
};
