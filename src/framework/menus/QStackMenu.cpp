/*
 * Runs the base menu's tick, then ticks each item in m_items itself, or-ing the results so that no
 * item is skipped.
 */
#include "framework/menus/QStackMenu.h"

bool QStackMenu::onTick(float secs) {
    bool r = QMenu::onTick(secs);
    for (auto& item : m_items) r |= item->onTick(secs);
    return r;
}
