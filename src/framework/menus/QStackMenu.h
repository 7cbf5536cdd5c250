#pragma once

#include "framework/menus/QMenu.h"

// Items placed freely at their own positions, later ones on top.
class QStackMenu : public QMenu {
public:
    using QMenu::QMenu;

    // Items directly in a stack menu are ticked twice per menu tick: the
    // screens' animation speeds are tuned to it.
    bool onTick(float secs) override;
    QMenuItem* itemAt(int index) const override { return m_items[static_cast<size_t>(index)].get(); }
    int itemCount() const override { return static_cast<int>(m_items.size()); }

    void append(std::shared_ptr<QMenuItem> item) { m_items.push_back(std::move(item)); }
    void insert(int pos, std::shared_ptr<QMenuItem> item) { m_items.insert(m_items.begin() + pos, std::move(item)); }
    void clear() { m_items.clear(); }

    QMenuItems m_items;
};
