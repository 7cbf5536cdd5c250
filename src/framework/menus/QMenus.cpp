#include "framework/menus/QMenus.h"

#include <cmath>
#include <utility>

#include "framework/menus/QInterpolator.h"
#include "framework/menus/QTransform.h"

QMenus::QMenus(QContext& context)
    : m_menuStack(std::make_shared<QCompoundMenu>(context)),
      m_transformMenuStack(std::make_shared<QCompoundMenu>(context)) {
    m_selectedItems.pressPerSecond = 20;
}

void QMenus::setPress(float pressPerSecond, std::shared_ptr<QInterpolator> interpolator) {
    m_selectedItems.pressPerSecond = pressPerSecond;
    m_selectedItems.interpolator = std::move(interpolator);
}

void QMenus::selectMenu(std::shared_ptr<QMenuMsg> msg) {
    // The menus are held while they hear of it: a listener may change the screen.
    const std::shared_ptr<QCompoundMenu> current = m_menuStack;
    for (size_t i = 0; i < current->getMenus().size(); ++i) {
        const std::shared_ptr<QMenu> menu = current->getMenus()[i];
        menu->onMenuChange(msg);
    }
    const unsigned selection = ++m_selections;
    if (msg) msg->onSelected(*this);
    // A message that selects another while it builds hands the screen over:
    // the one selected last is on show and is the one told onChanged.
    if (selection != m_selections) return;
    m_menuMsg = msg;
    m_shownMsg = std::move(msg);
}

void QMenus::transform(std::shared_ptr<QTransform> transformIn, std::shared_ptr<QTransform> transformOut, float secs) {
    m_transformMenuStack->clear();
    std::swap(m_menuStack, m_transformMenuStack);
    m_transitionTime = secs;
    m_transformMenuStack->setTransform(std::move(transformOut), -std::fabs(secs));
    m_menuStack->setTransform(std::move(transformIn), std::fabs(secs));
    if (secs != 0) return;
    m_transformMenuStack->clear();
    // The message selected before this one has had its screen: it hears of it
    // now (it is still pending, as selectMenu replaces it only afterwards).
    if (const std::shared_ptr<QMenuMsg> pending = m_menuMsg) pending->onChanged(*this);
}

void QMenus::onTick(float secs) {
    // A screen that has only just been built starts its animation gently,
    // however long building it took.
    if (m_menuStack->getTransformPosition() == 0) secs = 0.001f;
    m_selectedItems.update(secs, m_selectedItem.get());
    const std::shared_ptr<QCompoundMenu> leaving = m_transformMenuStack, current = m_menuStack;
    const bool a = leaving->onTick(-secs);
    const bool b = current->onTick(secs);
    const bool settled = leaving->getMenus().empty() ? !current->getMenus().empty() : true;
    if (!a && !b && settled) finishScreen();
}

void QMenus::finishScreen() {
    m_transformMenuStack->clear();
    if (!m_menuMsg) return;
    const std::shared_ptr<QMenuMsg> msg = std::exchange(m_menuMsg, nullptr);
    msg->onChanged(*this);
}

void QMenus::draw(QPainter& painter, bool pre) {
    // Held while drawing: an item's draw may not pull the screen away under it.
    const std::shared_ptr<QCompoundMenu> leaving = m_transformMenuStack, current = m_menuStack;
    const bool leavingShown = !leaving->getMenus().empty();
    auto drawStack = [&](QCompoundMenu& stack) {
        if (pre)
            stack.preDraw(painter, m_selectedItems);
        else
            stack.draw(painter, m_selectedItems);
    };
    if (leavingShown && m_transitionTime > 0) drawStack(*leaving);
    if (!current->getMenus().empty()) drawStack(*current);
    if (leavingShown && m_transitionTime < 0) drawStack(*leaving);
}

bool QMenus::onTouch(int index, QTouchType eventType, float x, float y) {
    if (!isActive()) return false;
    const std::shared_ptr<QCompoundMenu> current = m_menuStack;
    QMenuItem* hit = current->onTouch(index, eventType, x, y, m_selectedItem.get());
    if (index != 0) return false;
    switch (eventType) {
        case QTouchType::Down:
            if (hit) {
                m_selectedItem = hit->shared_from_this();
                m_selectedItems.add(m_selectedItem);
            }
            break;
        case QTouchType::Move:
            if (hit != m_selectedItem.get()) m_selectedItem.reset();
            break;
        case QTouchType::Up: {
            // A finger lifted away from the item it went down on selects
            // nothing, even when no move was reported in between.
            const std::shared_ptr<QMenuItem> item = std::move(m_selectedItem);
            m_selectedItem.reset();
            if (item && hit == item.get() && item->msg) {
                selectMenu(item->msg);
                // After the screen is built: one that pauses the sound has
                // paused it, and the click still sounds.
                if (m_onTap) m_onTap();
            }
            break;
        }
    }
    return true;
}

bool QMenus::onBack() {
    if (!m_backKeyMsg) return false;
    selectMenu(std::exchange(m_backKeyMsg, nullptr));
    return true;
}
