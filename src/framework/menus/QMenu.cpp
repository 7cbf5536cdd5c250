/*
 * Runs a menu's drawing, animation and touch handling over the items that a subclass supplies
 * through itemAt and itemCount. Ticks move a linear transform position between 0 and 1, and
 * drawing passes it through the interpolator to the transform around the background and items.
 * Touches go through getMenuItem, which searches nested menus too; the item returned for a Down
 * has to come back as selectedItem with the later events of that touch.
 */
#include "framework/menus/QMenu.h"

#include <algorithm>
#include <cmath>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QTransform.h"

QMenu::QMenu(QContext& context)
    : m_context(&context), m_interpolator(std::make_shared<QInterpolator::AccelerateDecelerate>(1.0f, 1.0f)) {}

void QMenu::onMenuChange(const std::shared_ptr<QMenuMsg>& menuMsg) {
    if (m_listener) m_listener->onMenuChange(menuMsg);
}

void QMenu::setBackground(std::shared_ptr<QBitmap> background, QSize size) {
    m_background = std::move(background);
    m_size = size;
    // Both the colour grid and the flag belong to the old bitmap; clearing them makes the next
    // draw examine the new one.
    m_smoothBackground.reset();
    m_backgroundLooked = false;
}

void QMenu::setTransform(std::shared_ptr<QTransform> transform, float secs,
                         std::shared_ptr<QInterpolator> interpolator) {
    m_transform = std::move(transform);
    m_transformTime = std::fabs(secs);
    // The fallback keeps the interpolator non-null, which draw relies on.
    m_interpolator =
        interpolator ? std::move(interpolator) : std::make_shared<QInterpolator::AccelerateDecelerate>(1.0f, 1.0f);
    // The sign of secs only picks the starting end; the direction of travel comes from the sign of
    // the secs given to each tick.
    m_transformPosition = secs > 0 ? 0.0f : 1.0f;
}

void QMenu::draw(QPainter& painter, bool pre, const SelectedItems& selectedItems) {
    if (!m_transform) {
        drawMenu(painter, pre, selectedItems);
        return;
    }
    const float p = m_interpolator->interpolate(m_transformPosition);
    painter.save();
    // Taken once, so that preProcess and postProcess work on the same rectangle.
    const QRect r = rect();
    m_transform->preProcess(painter, r, p);
    drawMenu(painter, pre, selectedItems);
    m_transform->postProcess(painter, r, p);
    painter.restore();
}

void QMenu::drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) {
    if (!pre) drawBackground(painter);
    const int n = itemCount();
    for (int i = 0; i < n; ++i) drawItem(painter, pre, itemAt(i), selectedItems);
}

void QMenu::drawItem(QPainter& painter, bool pre, QMenuItem* item, const SelectedItems& selectedItems) {
    painter.save();
    QMatrix m;
    const float a = selectedItems.getAmount(item);
    if (a != 0) {
        const QPoint c = item->rect().center();
        // Moving the item's centre to the origin first makes it grow evenly about that centre.
        // With the centre at x 50 and amount 1, the left edge at 0 goes to -50, is scaled by 1.1
        // to -55 and lands at -5 plus the menu's position.
        m.translate(static_cast<float>(-c.x), static_cast<float>(-c.y));
        item->onSelectedDraw(m, a);
        m.translate(static_cast<float>(c.x + position.x), static_cast<float>(c.y + position.y));
    } else {
        m.translate(static_cast<float>(position.x), static_cast<float>(position.y));
    }
    painter.setPreMatrix(m);
    if (pre)
        item->preDraw(painter, selectedItems);
    else
        item->draw(painter, selectedItems);
    painter.restore();
}

void QMenu::drawBackground(QPainter& painter) {
    if (!m_background) return;
    // A smooth backdrop (the vignette over a paused mission) covers the whole
    // screen: drawn from a grid of its colours it costs no texture filtering.
    if (!m_backgroundLooked) {
        m_smoothBackground = SmoothImage::of(*m_background, BACKGROUND_COLUMNS, BACKGROUND_ROWS, BACKGROUND_TOLERANCE);
        // Set even when no smooth image came out, so an unsuitable bitmap is examined once and not
        // on every draw.
        m_backgroundLooked = true;
    }
    const QRectF r(static_cast<float>(position.x), static_cast<float>(position.y), static_cast<float>(m_size.width),
                   static_cast<float>(m_size.height));
    if (m_smoothBackground)
        m_smoothBackground->draw(painter, r);
    else
        painter.drawPixmap(r, m_background.get());
}

QRect QMenu::rect() const {
    if (m_size.width >= 0) return QRect(position, m_size);
    const int n = itemCount();
    if (n == 0) return QRect(position, m_context->size());
    // Starting from the first item instead of an empty rectangle keeps the menu's own origin out
    // of the union.
    QRect r = itemAt(0)->rect();
    for (int i = 1; i < n; ++i) r = r.united(itemAt(i)->rect());
    return QRect(r.x + position.x, r.y + position.y, r.w, r.h);
}

bool QMenu::tickMenu(float secs) {
    bool r = false;
    const int n = itemCount();
    // The |= does not short-circuit, so every item is ticked even after one has reported that it
    // is animating.
    for (int i = 0; i < n; ++i) r |= itemAt(i)->onTick(secs);
    if (secs > 0 && m_transformPosition < 1) {
        if (m_transformTime > 0) {
            // With a transform time of 0.5 a tick of 0.1 adds 0.2. The tick that arrives at 1
            // still returns true; the next one returns the items' result.
            m_transformPosition = std::min(1.0f, m_transformPosition + secs / m_transformTime);
            return true;
        }
        m_transformPosition = 1;
    }
    // A tick of 0 takes this branch too: without a transform time it drops the position to 0,
    // otherwise it leaves the position as it is.
    if (secs <= 0 && m_transformPosition > 0) {
        if (m_transformTime > 0) {
            m_transformPosition = std::max(0.0f, m_transformPosition + secs / m_transformTime);
            return true;
        }
        m_transformPosition = 0;
    }
    return r;
}

bool QMenu::onTick(float secs) { return tickMenu(secs); }

// Only the items are asked; the menu's own running transform does not count.
bool QMenu::isSettling() const {
    for (int i = 0; i < itemCount(); ++i)
        if (itemAt(i)->isSettling()) return true;
    return false;
}

QMenuItem* QMenu::getMenuItem(int x, int y) {
    for (int i = itemCount() - 1; i >= 0; --i) {
        // Items are placed relative to the menu, so the point is shifted into its coordinates,
        // whereas rect() below already includes position.
        if (QMenuItem* hit = itemAt(i)->getMenuItem(x - position.x, y - position.y)) return hit;
    }
    if (m_modal || (isTouchable() && rect().inside(x, y))) return this;
    return nullptr;
}

QMenuItem* QMenu::onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) {
    if (index != 0) return nullptr;
    QMenuItem* hit = getMenuItem(static_cast<int>(x), static_cast<int>(y));
    // A menu that takes a touch itself (a modal one) passes it on to no one.
    if (eventType == QTouchType::Down) {
        // Calling onTouch on this menu itself would find the same hit again and recurse without
        // end.
        if (hit && hit != this) hit->onTouch(0, QTouchType::Down, x, y, hit);
        return hit;
    }
    // The null test matters when nothing is hit: two null pointers would compare equal and the
    // call below would go through one. Otherwise the touch counts only while it is over the item
    // it went down on.
    if (!selectedItem || hit != selectedItem) return nullptr;
    if (selectedItem != this) selectedItem->onTouch(0, eventType, x, y, selectedItem);
    return selectedItem;
}
