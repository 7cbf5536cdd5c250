#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/core/QTouchType.h"
#include "framework/geometry/QMatrix.h"
#include "framework/geometry/QPoint.h"
#include "framework/geometry/QRect.h"
#include "framework/menus/QMenuMsg.h"

class QInterpolator;
class QPainter;

// Something a menu shows and the user may press: it knows its rectangle,
// draws itself at `position` (relative to the menu that holds it), may
// animate in onTick and carries the message that a tap on it selects.
//
// Items and menus live in shared pointers (make_shared): the press feedback
// keeps an item it is still shrinking back even after its screen has gone.
// Hit tests and touches hand back plain pointers, valid while the menus that
// hold the item are. Fonts are plain pointers too: the game's fonts outlive
// every menu. The press amounts are a short list rather than a map.
class QMenuItem : public std::enable_shared_from_this<QMenuItem> {
public:
    class SelectedItems;

    explicit QMenuItem(std::shared_ptr<QMenuMsg> message = nullptr) : msg(std::move(message)) {}
    virtual ~QMenuItem() = default;
    QMenuItem(const QMenuItem&) = delete;
    QMenuItem& operator=(const QMenuItem&) = delete;

    virtual void preDraw(QPainter&, const SelectedItems&) {}
    virtual void draw(QPainter&, const SelectedItems&) {}
    virtual QRect rect() const { return QRect(position, QSize(0, 0)); }
    // True while the item is still animating.
    virtual bool onTick(float) { return false; }
    virtual QMenuItem* onTouch(int, QTouchType, float, float, QMenuItem*) { return nullptr; }
    // A pressed item grows: m is scaled by 1 + 0.1 amount after what it holds.
    virtual void onSelectedDraw(QMatrix& m, float amount);
    // The item itself when it is touchable and (x, y) lies in its rectangle.
    virtual QMenuItem* getMenuItem(int x, int y);
    virtual bool isTouchable() const { return msg != nullptr; }
    // True while the item is still moving into its place on a new screen
    // (not for a motion that goes on for ever).
    virtual bool isSettling() const { return false; }

    std::shared_ptr<QMenuMsg> msg;
    QPoint position;
};

// One row of a grid menu, or the items of a list menu.
using QMenuItems = std::vector<std::shared_ptr<QMenuItem>>;

// The press amount (0 to 1) of every item that is pressed or still shrinking
// back after its release.
class QMenuItem::SelectedItems {
public:
    // An item already pressed keeps its amount, so a press on an item still
    // shrinking back continues from where it is.
    void add(std::shared_ptr<QMenuItem> item);
    // The selected item grows by pressPerSecond x secs up to 1; every other
    // one shrinks as fast and leaves once it is back at 0.
    void update(float secs, const QMenuItem* selected);
    // Through the interpolator when one is set; 0 for an item not pressed.
    float getAmount(const QMenuItem* item) const;
    bool contains(const QMenuItem* item) const;
    size_t size() const { return m_amounts.size(); }

    std::shared_ptr<QInterpolator> interpolator;
    float pressPerSecond = 20;

private:
    // A handful of entries at most: a vector keeps its room between frames.
    std::vector<std::pair<std::shared_ptr<QMenuItem>, float>> m_amounts;
};
