/*
 * Sizes a button to its image and text, then draws the image with the text on top. calculate
 * stores size and rows, which draw relies on, so it must run again after the text or font changes.
 */
#include "framework/menus/QButtonMenuItem.h"

#include <algorithm>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QFont.h"
#include "framework/menus/MenuText.h"

QButtonMenuItem::QButtonMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> pixmap,
                                 const std::string& text, QFont* font, Color textColor, QPainter::QAlign align)
    : QBitmapTextMenuItem(std::move(msg), std::move(pixmap), text, font, align), m_textColor(textColor) {
    calculate();
}

void QButtonMenuItem::calculate() {
    size = pixmap ? pixmap->size() : QSize(0, 0);
    rows = MenuText::rows(m_text);
    if (!m_font) return;
    const float widest = MenuText::widestLine(*m_font, m_text);
    // With a font size of 20 and a widest line of 90, the button is at least 110 wide.
    size.width = std::max(size.width, static_cast<int>(widest + m_font->size));
    size.height = std::max(size.height, static_cast<int>(m_font->size) * (rows + 1));
}

void QButtonMenuItem::draw(QPainter& painter, const SelectedItems&) {
    const QRect r = rect();
    if (pixmap) {
        painter.save();
        painter.setColor(color);
        painter.drawStretchedPixmap(QRectF(position, size), pixmap.get());
        painter.restore();
    }
    if (!m_font) return;
    // Each further row lifts the start by half a font size: at size 20, one row gives a y 5 below
    // the middle, two rows 5 above it.
    const float y = m_font->size * (0.75f - 0.5f * static_cast<float>(rows)) + static_cast<float>(r.y + r.h / 2);
    m_font->draw(painter, m_textColor, MenuText::alignedX(r, m_align), y, m_text, m_align);
}
