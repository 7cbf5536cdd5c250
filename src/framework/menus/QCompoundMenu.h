#pragma once

#include "framework/menus/QMultiMenu.h"

// The menus of one screen, as the menu stack holds them.
class QCompoundMenu : public QMultiMenu {
public:
    using QMultiMenu::QMultiMenu;

    void clear() { m_menus.clear(); }
    void reset() { m_menus.clear(); }
    // What lies behind shows through: no menu, or no background of its own.
    bool isTransparent() const { return m_menus.empty() || !m_background; }
};
