/*
 * Draws the image part of the item first and its text on top, through the static routine that
 * plain text items use too. The constructor makes the item tall enough for all its rows.
 */
#include "framework/menus/QTextBitmapMenuItem.h"

#include <algorithm>

#include "framework/graphics/QFont.h"
#include "framework/menus/MenuText.h"
#include "framework/menus/QTextMenuItem.h"

QTextBitmapMenuItem::QTextBitmapMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> pixmap,
                                         const std::string& text, QFont* font, Color fontColor, QPainter::QAlign align)
    : QBitmapTextMenuItem(std::move(msg), std::move(pixmap), text, font, align), m_fontColor(fontColor) {
    // Only raises the height the base left: two rows at font size 20 need 40, so a height of 30
    // becomes 40 and one of 64 stays.
    if (m_font) size.height = std::max(size.height, rows() * static_cast<int>(m_font->size));
}

int QTextBitmapMenuItem::rows() const { return MenuText::rows(m_text); }

void QTextBitmapMenuItem::draw(QPainter& painter, const SelectedItems& selectedItems) {
    QBitmapMenuItem::draw(painter, selectedItems);
    if (m_font) QTextMenuItem::drawText(painter, *m_font, m_fontColor, rect(), m_text, m_align);
}
