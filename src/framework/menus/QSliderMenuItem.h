#pragma once

#include <memory>

#include "framework/menus/QMenuItem.h"

class QBitmap;

// A track with a thumb that snaps to one of `values` steps along `width` pixels.
class QSliderMenuItem : public QMenuItem {
public:
    QSliderMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> slider, std::shared_ptr<QBitmap> thumb,
                    int width, int values);

    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    QRect rect() const override;
    // Moves the thumb under the finger, then onto the nearest step below it.
    QMenuItem* onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) override;

    int value() const;
    // Clamped to the steps.
    void setValue(int v);
    int maxValue() const { return m_values; }

    std::shared_ptr<QBitmap> m_slider, m_thumb;
    int m_width;
    int m_values;
    int m_thumbX = 0;
};
