/*
 * Stores items in rows and computes their positions from the menu's size, the margin and each
 * item's rectangle. Adding an item lays out the whole grid again, while the inherited drawing and
 * hit-testing see the rows as one flat list through itemAt and itemCount.
 */
#include "framework/menus/QGridMenu.h"

#include <algorithm>

#include "framework/core/QContext.h"

QGridMenu::QGridMenu(QContext& context, int margin) : QMenu(context), m_margin(margin) { m_size = context.size(); }

QMenuItem* QGridMenu::itemAt(int index) const {
    for (const QMenuItems& row : m_items) {
        // Each row passed takes its length off the index: with rows of 2 and 3 items, index 3
        // becomes 1 in the second row.
        if (index < static_cast<int>(row.size())) return row[static_cast<size_t>(index)].get();
        index -= static_cast<int>(row.size());
    }
    return nullptr;
}

int QGridMenu::itemCount() const {
    int n = 0;
    for (const QMenuItems& row : m_items) n += static_cast<int>(row.size());
    return n;
}

QGridMenu& QGridMenu::append(std::shared_ptr<QMenuItem> item, int row) {
    if (row < 0) row = 0;
    if (static_cast<int>(m_items.size()) <= row) m_items.resize(static_cast<size_t>(row) + 1);
    m_items[static_cast<size_t>(row)].push_back(std::move(item));
    // Positions change only here and in direct calls of calculateCoordinates, so a later setSize
    // or a resized item needs such a call.
    calculateCoordinates();
    return *this;
}

namespace {

int rowHeight(const QMenuItems& row) {
    int h = 0;
    for (const auto& item : row) h = std::max(h, item->rect().h);
    return h;
}

}  // namespace

void QGridMenu::calculateCoordinates() {
    const int m = m_margin;
    const int W = m_size.width, H = m_size.height;
    int total = m;
    for (const QMenuItems& row : m_items) total += std::max(m, rowHeight(row)) + m;
    int y0 = (H - total) / 2;
    for (QMenuItems& row : m_items) {
        int rowWidth = m;
        for (const auto& item : row) rowWidth += item->rect().w + m;
        const int rh = rowHeight(row);
        int d = m;
        for (auto& item : row) {
            const QRect r = item->rect();
            // Items 40 and 60 wide with margin 10 make rowWidth 130; in a width of 320 they start
            // at 105 and 155, leaving 105 free on either side.
            item->position = QPoint(d + W / 2 - rowWidth / 2, y0 + m + (rh - r.h) / 2);
            d += r.w + m;
        }
        y0 += m + rh;
    }
}
