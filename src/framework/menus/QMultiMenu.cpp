/*
 * Passes ticks, touches, hit tests and drawing on to a list of whole menus. Drawing runs forward
 * and touches run backward, so the menu drawn last is asked first.
 */
#include "framework/menus/QMultiMenu.h"

bool QMultiMenu::onTick(float secs) {
    // By index: a menu may be added while the others tick.
    for (size_t i = 0; i < m_menus.size(); ++i) m_menus[i]->onTick(secs);
    return QMenu::onTick(secs);
}

QMenuItem* QMultiMenu::onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) {
    for (size_t i = m_menus.size(); i-- > 0;) {
        // The menus below the one that was hit do not hear of this touch.
        if (QMenuItem* hit = m_menus[i]->onTouch(index, eventType, x, y, selectedItem)) return hit;
    }
    return nullptr;
}

bool QMultiMenu::isSettling() const {
    for (const auto& menu : m_menus)
        if (menu->isSettling()) return true;
    return QMenu::isSettling();
}

QMenuItem* QMultiMenu::getMenuItem(int x, int y) {
    for (size_t i = m_menus.size(); i-- > 0;) {
        if (QMenuItem* hit = m_menus[i]->getMenuItem(x, y)) return hit;
    }
    return QMenu::getMenuItem(x, y);
}

void QMultiMenu::drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) {
    // The background belongs to the main pass only, and comes first so that the menus cover it.
    if (!pre) drawBackground(painter);
    for (auto& menu : m_menus) {
        if (pre)
            menu->preDraw(painter, selectedItems);
        else
            menu->draw(painter, selectedItems);
    }
}
