#pragma once

#include <vector>

#include "framework/menus/QMenu.h"

// A list of whole menus, drawn in order (later ones on top). It has no items
// of its own.
class QMultiMenu : public QMenu {
public:
    using QMenu::QMenu;

    // Every menu is ticked (its result ignored), then the multi-menu's own
    // transform and items; only that last part is reported.
    bool onTick(float secs) override;
    // Offered to the menus from the topmost down; the first item hit wins.
    QMenuItem* onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) override;
    // Also searches the menus, topmost first, so that a multi-menu held as an
    // item of another menu is hit-tested like one.
    QMenuItem* getMenuItem(int x, int y) override;
    bool isSettling() const override;
    QMenuItem* itemAt(int) const override { return nullptr; }
    int itemCount() const override { return 0; }
    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;

    QMultiMenu& add(std::shared_ptr<QMenu> menu) {
        m_menus.push_back(std::move(menu));
        return *this;
    }
    const std::vector<std::shared_ptr<QMenu>>& getMenus() const { return m_menus; }

    std::vector<std::shared_ptr<QMenu>> m_menus;
};
