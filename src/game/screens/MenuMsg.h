#pragma once

#include <memory>

#include "framework/geometry/QRectF.h"
#include "framework/geometry/QSize.h"
#include "framework/menus/QMenuMsg.h"

class QContext;
class QMatrixTransform;
class QStackMenu;
class ScreenContext;

// The base of the game's screens: the game they show, the screen they were
// opened from (for going back and for choosing their transitions) and the
// display size when they were made.
class MenuMsg : public QMenuMsg, public std::enable_shared_from_this<MenuMsg> {
public:
    // Transition lengths used throughout the game's screens, in seconds.
    static constexpr float FADE_DELAY_VERY_LONG = 2.0f;
    static constexpr float FADE_DELAY_LONG = 0.8f;
    static constexpr float FADE_DELAY_SHORT = 0.4f;

    MenuMsg(ScreenContext& ui, std::shared_ptr<MenuMsg> from);

    // The screen's name as the runner's state line reports it.
    virtual const char* name() const = 0;

    // Sets the back key to msg and gives a menu with the back button at the
    // bottom-left corner, whose tap selects msg too.
    std::shared_ptr<QStackMenu> createBackMenu(QMenus& menus, std::shared_ptr<QMenuMsg> msg);
    // A menu coming in from one of its heights below.
    static std::shared_ptr<QMatrixTransform> createButtonTransform();
    static std::shared_ptr<QMatrixTransform> getPanTransform(float y);
    // The map comes in from half a screen above, zooming from 0.8.
    static std::shared_ptr<QMatrixTransform> getMapTransform(bool zoomIn);

    QContext& getContext();
    // The part of the screen free of corners and cut-outs, where buttons go.
    QRectF safeArea();
    QSize getSize() const { return m_size; }
    ScreenContext& ui() { return m_ui; }
    const std::shared_ptr<MenuMsg>& from() const { return m_from; }

protected:
    template <class T>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    T* fromAs() const {
        return dynamic_cast<T*>(m_from.get());
    }

    ScreenContext& m_ui;
    std::shared_ptr<MenuMsg> m_from;
    QSize m_size;
};
