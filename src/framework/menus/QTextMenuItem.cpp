/*
 * Measures the text in the constructor and draws it centred vertically in the item's rectangle.
 * Colour comes from the virtual getColor, so a subclass can change it without its own drawing
 * code.
 */
#include "framework/menus/QTextMenuItem.h"

#include <algorithm>

#include "framework/graphics/QFont.h"
#include "framework/menus/MenuText.h"

QTextMenuItem::QTextMenuItem(std::shared_ptr<QMenuMsg> msg, const std::string& text, QFont* font, Color fontColor,
                             QPainter::QAlign align)
    : QMenuItem(std::move(msg)), m_text(text), m_font(font), m_fontColor(fontColor), m_align(align) {
    // Without a font there is nothing to measure, and draw paints nothing.
    if (!m_font) return;
    // The widest line, so that centred rows of several lines sit in the middle.
    size.width = static_cast<int>(MenuText::widestLine(*m_font, m_text));
    size.height = std::max(0, rows() * static_cast<int>(m_font->size));
}

int QTextMenuItem::rows() const { return MenuText::rows(m_text); }

void QTextMenuItem::drawText(QPainter& painter, QFont& font, Color c, const QRect& r, const std::string& text,
                             QPainter::QAlign align) {
    // c is a copy, so fading it leaves the item's own colour unchanged.
    if (painter.opacity() < 1) c.a *= painter.opacity();
    const int n = MenuText::rows(text);
    // Each further row moves the start up by half a font size. With size 20, r.y 100 and r.h 60,
    // one row gives 10 + 130 = 140 and three rows give -10 + 130 = 120.
    const float y = font.size * (1 - 0.5f * static_cast<float>(n)) + static_cast<float>(r.y + r.h / 2);
    font.draw(painter, c, MenuText::alignedX(r, align), y, text, align);
}

void QTextMenuItem::draw(QPainter& painter, const SelectedItems&) {
    if (m_font) drawText(painter, *m_font, getColor(), rect(), m_text, m_align);
}
