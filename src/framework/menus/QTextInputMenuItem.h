#pragma once

#include <functional>
#include <string>

#include "framework/menus/QTextMenuItem.h"

namespace platform {
class TextEntry;
}

// A text field: pressing it opens the platform's text entry (the phone's
// keyboard, the desktop's text input; none in the headless runner), and what
// is typed there shows in the item as it is typed.
class QTextInputMenuItem : public QTextMenuItem {
public:
    using Changed = std::function<void(QTextInputMenuItem&)>;

    // font: not owned; it outlives the item.
    QTextInputMenuItem(std::shared_ptr<QMenuMsg> msg, const std::string& text, Changed changed, bool numberMode,
                       int width, QFont* font, Color fontColor, Color selectedFontColor,
                       QPainter::QAlign align = QPainter::QAlign::Center);
    ~QTextInputMenuItem() override;

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    bool isTouchable() const override { return true; }
    Color getColor() const override { return m_keyboard ? m_selectedFontColor : m_fontColor; }

    const std::string& text() const { return m_text; }
    // Also into an open entry.
    void setText(const std::string& text);
    bool keyboardOpen() const { return m_keyboard != nullptr; }

    Color m_selectedFontColor;
    platform::TextEntry* m_keyboard = nullptr;
    bool m_numberMode;
    Changed m_changed;

private:
    void followKeyboard();
};
