#pragma once

#include <functional>
#include <memory>

#include "framework/menus/QCompoundMenu.h"
#include "framework/menus/QMenuItem.h"

class QContext;
class QInterpolator;
class QTransform;

// The screens of menus: the menus on screen, the animated transition from one
// screen to the next, the first finger routed to menu items with press
// feedback, and the back key.
//
// A screen is a message (QMenuMsg): selectMenu asks it to build its menus,
// and it hears onChanged exactly once, when its incoming transition has
// finished, unless another message was selected before that.
//
// Differences from the menu stack as first drawn up: an Up selects the item
// only while the finger is still on it (also when no Move came in between);
// getShownMsg, getTransitionMenu, getSelectedItem(s) and isTransitioning are
// additions for the runner's state line and the tests.
class QMenus {
public:
    explicit QMenus(QContext& context);

    // Switches to the screen of msg; null only tells the menus and forgets
    // the pending message.
    void selectMenu(std::shared_ptr<QMenuMsg> msg);
    // Called by a message while it builds its screen: the current menus leave
    // through transformOut while the ones appended next come in through
    // transformIn, over |secs| seconds. A positive secs draws the new screen
    // over the old one, a negative one the old over the new. A null transform
    // leaves that screen unchanged throughout.
    void transform(std::shared_ptr<QTransform> transformIn, std::shared_ptr<QTransform> transformOut, float secs);
    // On top of the current screen.
    void append(std::shared_ptr<QMenu> menu) { m_menuStack->add(std::move(menu)); }

    void onTick(float secs);
    void draw(QPainter& painter) { draw(painter, false); }
    void preDraw(QPainter& painter) { draw(painter, true); }
    // True when the menus took the touch: every touch of finger 0 while a
    // menu is on screen; other fingers always pass through.
    bool onTouch(int index, QTouchType eventType, float x, float y);
    // True when the back key selected a message.
    bool onBack();
    void setBackKey(std::shared_ptr<QMenuMsg> msg) { m_backKeyMsg = std::move(msg); }
    void setPress(float pressPerSecond, std::shared_ptr<QInterpolator> interpolator);
    // Heard after every tap that selects an item, once the item's screen is
    // built (the game's click).
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    QCompoundMenu& getMenu() { return *m_menuStack; }
    // The screen leaving while a transition runs; empty otherwise.
    QCompoundMenu& getTransitionMenu() { return *m_transformMenuStack; }
    // The message selected last whose onChanged has not run yet, or null.
    const std::shared_ptr<QMenuMsg>& getMenuMsg() const { return m_menuMsg; }
    // The message selected last, kept after its onChanged (for the runner's
    // state line, which names the screen on show).
    const std::shared_ptr<QMenuMsg>& getShownMsg() const { return m_shownMsg; }
    QMenuItem* getSelectedItem() const { return m_selectedItem.get(); }
    const QMenuItem::SelectedItems& getSelectedItems() const { return m_selectedItems; }
    bool isActive() const { return !m_menuStack->getMenus().empty() || !m_transformMenuStack->getMenus().empty(); }
    bool isEmpty() const { return m_menuStack->getMenus().empty(); }
    bool isTransparent() const { return m_menuStack->isTransparent() || m_transformMenuStack->isTransparent(); }
    // True while the screens are still moving: a transition is under way, a
    // message waits for its onChanged, or an item is still settling into place.
    bool isTransitioning() const {
        return !m_transformMenuStack->getMenus().empty() || m_menuMsg != nullptr || m_menuStack->isSettling();
    }

private:
    void draw(QPainter& painter, bool pre);
    void finishScreen();

    std::shared_ptr<QCompoundMenu> m_menuStack;
    std::shared_ptr<QCompoundMenu> m_transformMenuStack;
    std::shared_ptr<QMenuMsg> m_menuMsg;
    std::shared_ptr<QMenuMsg> m_shownMsg;
    float m_transitionTime = 0;
    std::shared_ptr<QMenuItem> m_selectedItem;
    QMenuItem::SelectedItems m_selectedItems;
    std::shared_ptr<QMenuMsg> m_backKeyMsg;
    std::function<void()> m_onTap;
    // Counts selections, so that one made inside another's onSelected wins.
    unsigned m_selections = 0;
};
