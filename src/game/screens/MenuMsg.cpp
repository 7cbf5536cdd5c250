#include "game/screens/MenuMsg.h"

#include "framework/core/QDeviceInfo.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QMatrixTransform.h"
#include "framework/menus/QMenus.h"
#include "framework/menus/QStackMenu.h"
#include "game/audio/GameAudio.h"
#include "game/screens/ScreenContext.h"
#include "game/screens/ScreenImages.h"
#include "game/screens/ScreenItems.h"
#include "game/view/InterfaceFonts.h"
#include "game/view/InterfaceImages.h"
#include "game/view/ReadableSizes.h"

MenuMsg::MenuMsg(ScreenContext& ui, std::shared_ptr<MenuMsg> from)
    : m_ui(ui), m_from(std::move(from)), m_size(ui.screenSize()) {
    // A screen needs the one it came from and, at most, that one's own origin
    // (the help screen goes back to a pause menu that knows it follows the
    // mission start). Cutting the chain there keeps it from growing as the
    // player goes back and forth.
    if (m_from && m_from->m_from) m_from->m_from->m_from = nullptr;
}

QContext& MenuMsg::getContext() { return m_ui.shell(); }

QRectF MenuMsg::safeArea() { return QDeviceInfo(getContext()).safeArea(m_size); }

std::shared_ptr<QStackMenu> MenuMsg::createBackMenu(QMenus& menus, std::shared_ptr<QMenuMsg> msg) {
    menus.setBackKey(msg);
    auto menu = std::make_shared<QStackMenu>(getContext());
    auto back = ScreenItems::button(m_ui, ScreenImages::BACK, std::move(msg));
    // In the bottom-left corner of the part of the screen a finger can reach.
    const QRectF safe = safeArea();
    back->position = QPoint(static_cast<int>(safe.x), static_cast<int>(safe.y + safe.h) - back->size.height);
    menu->append(back);
    return menu;
}

std::shared_ptr<QMatrixTransform> MenuMsg::createButtonTransform() { return getPanTransform(1); }

std::shared_ptr<QMatrixTransform> MenuMsg::getPanTransform(float y) {
    auto transform = std::make_shared<QMatrixTransform>();
    transform->setPan(0, y);
    return transform;
}

std::shared_ptr<QMatrixTransform> MenuMsg::getMapTransform(bool) {
    auto transform = getPanTransform(-0.5f);
    transform->setZoom(0.8f);
    return transform;
}
