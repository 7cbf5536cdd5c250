/*
 * Opens the platform's text entry for a selected field and copies what is typed into the item.
 * Drawing drives it: a selected item without an entry tries to open one, and followKeyboard then
 * polls it once per draw until it is no longer active.
 */
#include "framework/menus/QTextInputMenuItem.h"

#include "framework/core/QContext.h"

QTextInputMenuItem::QTextInputMenuItem(std::shared_ptr<QMenuMsg> msg, const std::string& text, Changed changed,
                                       bool numberMode, int width, QFont* font, Color fontColor,
                                       Color selectedFontColor, QPainter::QAlign align)
    : QTextMenuItem(std::move(msg), text, font, fontColor, align),
      m_selectedFontColor(selectedFontColor),
      m_numberMode(numberMode),
      m_changed(std::move(changed)) {
    size.width = width;
}

QTextInputMenuItem::~QTextInputMenuItem() {
    // Typing must not go on into an item that is gone.
    if (m_keyboard) m_keyboard->close();
}

void QTextInputMenuItem::setText(const std::string& text) {
    m_text = text;
    if (m_keyboard) m_keyboard->setText(text);
}

void QTextInputMenuItem::followKeyboard() {
    // The text is taken before the active check, so typing that ended with the entry closing still
    // arrives.
    const std::string typed = m_keyboard->text();
    if (typed != m_text) {
        m_text = typed;
        if (m_changed) m_changed(*this);
    }
    if (!m_keyboard->active()) m_keyboard = nullptr;
}

void QTextInputMenuItem::draw(QPainter& painter, const SelectedItems& selectedItems) {
    if (!m_keyboard && selectedItems.contains(this)) {
        platform::TextEntry* entry = QContext::instance().platform().textEntry;
        // When open fails, m_keyboard stays null and the next draw tries again if the item is
        // still selected.
        if (entry && entry->open(m_text, m_numberMode)) m_keyboard = entry;
    }
    if (m_keyboard) followKeyboard();
    QTextMenuItem::draw(painter, selectedItems);
}
