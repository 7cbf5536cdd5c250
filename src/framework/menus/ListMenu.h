#pragma once

#include "framework/menus/QMenu.h"

// A plain list of items that keep their own positions.
class ListMenu : public QMenu {
public:
    ListMenu(QContext& context, float zoom, bool vertical) : QMenu(context), m_zoom(zoom), m_vertical(vertical) {}

    QMenuItem* itemAt(int index) const override { return m_items[static_cast<size_t>(index)].get(); }
    int itemCount() const override { return static_cast<int>(m_items.size()); }

    void append(std::shared_ptr<QMenuItem> item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }
    // The items are where they put themselves.
    void calculateCoordinates() {}

    float m_pos = 0;
    float m_zoom;
    bool m_vertical;
    float m_margin = 0;
    QMenuItems m_items;
};
