/*
 * Keeps an amount for each pressed item, which climbs to 1 while the item is selected and falls
 * once it is not. An item released stays in the list, and contains() stays true for it, until
 * update() has brought its amount down to 0.
 */
#include <algorithm>

#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMenuItem.h"

void QMenuItem::SelectedItems::add(std::shared_ptr<QMenuItem> item) {
    // An item pressed again while it fades keeps its entry and climbs on from its present amount.
    if (!item || contains(item.get())) return;
    m_amounts.emplace_back(std::move(item), 0.0f);
}

void QMenuItem::SelectedItems::update(float secs, const QMenuItem* selected) {
    const float step = pressPerSecond * secs;
    for (auto& [item, amount] : m_amounts) {
        amount = item.get() == selected ? std::min(1.0f, amount + step) : amount - step;
    }
    // The selected item stays even at 0, which is its amount right after add().
    std::erase_if(m_amounts,
                  [selected](const auto& entry) { return entry.first.get() != selected && entry.second <= 0; });
}

float QMenuItem::SelectedItems::getAmount(const QMenuItem* item) const {
    for (const auto& [pressed, amount] : m_amounts) {
        if (pressed.get() == item) return interpolator ? interpolator->interpolate(amount) : amount;
    }
    return 0;
}

bool QMenuItem::SelectedItems::contains(const QMenuItem* item) const {
    return std::any_of(m_amounts.begin(), m_amounts.end(),
                       [item](const auto& entry) { return entry.first.get() == item; });
}
