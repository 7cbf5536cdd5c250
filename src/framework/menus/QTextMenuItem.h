#pragma once

#include <string>

#include "framework/graphics/Color.h"
#include "framework/graphics/QPainter.h"
#include "framework/menus/QMenuItem.h"

class QFont;

// Text alone, one row per line.
class QTextMenuItem : public QMenuItem {
public:
    // The size is the widest line's width (not the width of all lines in a
    // row, which would push centred text off its place) by one font size per
    // row. font: not owned; it outlives the item.
    QTextMenuItem(std::shared_ptr<QMenuMsg> msg, const std::string& text, QFont* font, Color fontColor,
                  QPainter::QAlign align = QPainter::QAlign::Center);

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    QRect rect() const override { return QRect(position, size); }
    virtual Color getColor() const { return m_fontColor; }

    const std::string& getText() const { return m_text; }
    // The size stays as it was.
    void setText(const std::string& text) { m_text = text; }
    int rows() const;

    // Text drawn in c in the rectangle r, as text items and text-on-image items draw it.
    static void drawText(QPainter& painter, QFont& font, Color c, const QRect& r, const std::string& text,
                         QPainter::QAlign align);

    std::string m_text;
    QFont* m_font;
    Color m_fontColor;
    QPainter::QAlign m_align;
    QSize size;
};
