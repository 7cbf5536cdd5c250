#pragma once

#include <memory>
#include <optional>

#include "framework/geometry/QSize.h"
#include "framework/graphics/SmoothImage.h"
#include "framework/menus/QMenuBase.h"

class QBitmap;
class QContext;
class QInterpolator;
class QTransform;

// A menu: an item that lays out, draws, ticks and hit-tests the items it
// holds, optionally through an animated transform. Menus nest. Coordinates
// are screen pixels with y downward; every item's position is relative to
// the menu that holds it.
class QMenu : public QMenuBase {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onMenuChange(const std::shared_ptr<QMenuMsg>& menuMsg) = 0;
    };

    explicit QMenu(QContext& context);

    void preDraw(QPainter& painter, const SelectedItems& selectedItems) override { draw(painter, true, selectedItems); }
    void draw(QPainter& painter, const SelectedItems& selectedItems) override { draw(painter, false, selectedItems); }
    // (position, size) once a size is set; else the union of the items'
    // rectangles moved by position, or the display size at position without items.
    QRect rect() const override;
    // A positive secs runs the transform position towards 1, a negative one towards 0.
    bool onTick(float secs) override;
    QMenuItem* onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) override;
    // The topmost item under (x, y), searched from the last item to the first.
    QMenuItem* getMenuItem(int x, int y) override;
    // Some item of the menu is settling.
    bool isSettling() const override;

    // Background and items, without the menu's own transform.
    virtual void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems);

    // Listener: not owned; it must outlive the menu or be unset.
    void setListener(Listener* listener) { m_listener = listener; }
    void onMenuChange(const std::shared_ptr<QMenuMsg>& menuMsg);

    void setSize(QSize size) { m_size = size; }
    QSize size() const { return m_size; }
    // A modal menu takes every touch that none of its items takes, wherever
    // it lands, so nothing drawn below it can be pressed.
    void setModal(bool modal) { m_modal = modal; }
    bool isModal() const { return m_modal; }
    void setBackground(std::shared_ptr<QBitmap> background, QSize size);
    const std::shared_ptr<QBitmap>& background() const { return m_background; }

    // secs > 0 runs the menu in from position 0, secs <= 0 out from (or at
    // rest in) position 1. Without an interpolator the menu eases in and out
    // (AccelerateDecelerate 1, 1).
    void setTransform(std::shared_ptr<QTransform> transform, float secs,
                      std::shared_ptr<QInterpolator> interpolator = nullptr);
    float getTransformPosition() const { return m_transformPosition; }
    void setTransformPosition(float p) { m_transformPosition = p; }
    const std::shared_ptr<QTransform>& transform() const { return m_transform; }

    void draw(QPainter& painter, bool pre, const SelectedItems& selectedItems);
    // The item at its place, grown by its press amount.
    void drawItem(QPainter& painter, bool pre, QMenuItem* item, const SelectedItems& selectedItems);
    void drawBackground(QPainter& painter);

protected:
    // Ticks every item once and then the menu's own transform.
    bool tickMenu(float secs);

    std::shared_ptr<QBitmap> m_background;
    // Fine enough for a vignette: a radial gradient bends sharply only at
    // its centre, and the image's own 8-bit steps are a level or two.
    static constexpr int BACKGROUND_COLUMNS = 16, BACKGROUND_ROWS = 20, BACKGROUND_TOLERANCE = 2;
    std::optional<SmoothImage> m_smoothBackground;
    bool m_backgroundLooked = false;
    bool m_modal = false;
    QSize m_size{-1, -1};
    QContext* m_context;
    std::shared_ptr<QInterpolator> m_interpolator;
    std::shared_ptr<QTransform> m_transform;
    float m_transformTime = 0;
    float m_transformPosition = 1;
    Listener* m_listener = nullptr;
};
