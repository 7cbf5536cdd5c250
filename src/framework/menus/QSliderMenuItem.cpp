/*
 * Draws a track with a thumb and keeps only the thumb's pixel offset, m_thumbX; the value is
 * worked out from it and not stored. A touch places the thumb, reads the value there and sets it
 * again, which snaps the thumb to a step.
 */
#include "framework/menus/QSliderMenuItem.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

int widthOf(const std::shared_ptr<QBitmap>& b) { return b ? b->width() : 0; }
int heightOf(const std::shared_ptr<QBitmap>& b) { return b ? b->height() : 0; }

}  // namespace

QSliderMenuItem::QSliderMenuItem(std::shared_ptr<QMenuMsg> msg, std::shared_ptr<QBitmap> slider,
                                 std::shared_ptr<QBitmap> thumb, int width, int values)
    : QMenuItem(std::move(msg)),
      m_slider(std::move(slider)),
      m_thumb(std::move(thumb)),
      m_width(width),
      m_values(values) {}

int QSliderMenuItem::value() const { return m_width == 0 ? 0 : m_values * m_thumbX / m_width; }

void QSliderMenuItem::setValue(int v) {
    // A touch at the right end reads as m_values itself, which the clamp lowers to the last step.
    // The inner max keeps the bounds in order when m_values is 0.
    v = std::clamp(v, 0, std::max(0, m_values - 1));
    m_thumbX = m_values > 1 ? m_width * v / (m_values - 1) : 0;
}

QMenuItem* QSliderMenuItem::onTouch(int, QTouchType, float x, float, QMenuItem*) {
    m_thumbX = std::clamp(static_cast<int>(x - static_cast<float>(widthOf(m_slider)) / 2), 0, m_width);
    // With 100 pixels and 5 values, a thumb at 60 reads 5 * 60 / 100 = 3, and step 3 lies at 100 *
    // 3 / 4 = 75.
    setValue(value());
    return nullptr;
}

QRect QSliderMenuItem::rect() const {
    const int sh = heightOf(m_slider);
    return QRect(position.x, position.y, m_width + widthOf(m_slider), sh + std::max(0, heightOf(m_thumb) - sh));
}

void QSliderMenuItem::draw(QPainter& painter, const SelectedItems&) {
    if (!m_slider) return;
    const float sw = static_cast<float>(m_slider->width()), sh = static_cast<float>(m_slider->height());
    const float half = std::floor(sw / 2);
    const float x = static_cast<float>(position.x);
    const float thumbHeight = static_cast<float>(heightOf(m_thumb));
    // The lower of track and thumb is centred on the other: a 20 pixel track with a 30 pixel thumb
    // moves down 5.
    const float y = static_cast<float>(position.y) + std::max(0.0f, (thumbHeight - sh) / 2);
    const float filled = static_cast<float>(m_thumbX), rest = static_cast<float>(m_width - m_thumbX);
    // Left end, the middle column over the filled part, the next column over
    // the rest, right end.
    painter.drawPixmap(QRectF(x, y, half, sh), m_slider.get(), QRectF(0, 0, half, sh));
    painter.drawPixmap(QRectF(x + half, y, filled, sh), m_slider.get(), QRectF(half, 0, 1, sh));
    painter.drawPixmap(QRectF(x + half + filled, y, rest, sh), m_slider.get(), QRectF(half + 1, 0, 1, sh));
    // The parts add up to m_width + sw, the width rect() reports.
    painter.drawPixmap(QRectF(x + half + static_cast<float>(m_width), y, sw - half, sh), m_slider.get(),
                       QRectF(half, 0, sw - half, sh));
    if (!m_thumb) return;
    const float tw = static_cast<float>(m_thumb->width());
    painter.drawPixmap(x + half + filled - tw / 2,
                       static_cast<float>(position.y) + std::max(0.0f, (sh - thumbHeight) / 2), m_thumb.get());
}
