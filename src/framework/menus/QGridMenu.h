#pragma once

#include <vector>

#include "framework/menus/QMenu.h"

// Rows of items: every row centred horizontally, the block of rows centred
// vertically in the menu's size (the display size unless set), items centred
// vertically within their row, margin pixels around and between them all.
class QGridMenu : public QMenu {
public:
    QGridMenu(QContext& context, int margin);

    QMenuItem* itemAt(int index) const override;
    int itemCount() const override;

    // Rows up to `row` are made as needed; the layout is redone at once.
    QGridMenu& append(std::shared_ptr<QMenuItem> item, int row);
    void clear() { m_items.clear(); }
    void calculateCoordinates();

    int m_margin;
    std::vector<QMenuItems> m_items;
};
