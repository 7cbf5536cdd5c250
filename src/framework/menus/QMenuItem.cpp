/*
 * Supplies the default press feedback and hit test of an item.
 */
#include "framework/menus/QMenuItem.h"

void QMenuItem::onSelectedDraw(QMatrix& m, float amount) {
    // A fully pressed item, with amount 1, is drawn at 1.1 times its size.
    const float s = 1 + 0.1f * amount;
    m.scale(s, s);
}

QMenuItem* QMenuItem::getMenuItem(int x, int y) {
    if (!isTouchable()) return nullptr;
    return rect().inside(x, y) ? this : nullptr;
}
