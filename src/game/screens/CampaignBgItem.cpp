/*
 * Draws one bitmap as a grid of tiles that drifts and pulses with time. onTick advances the scroll
 * offset and the clock, and draw reads both, taking the area to fill from coveredArea and the
 * strength from opacity.
 */
#include "game/screens/CampaignBgItem.h"

#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "framework/menus/QPageMenu.h"

namespace {

constexpr float PI = 3.1415927f;

// Brings v into the range from 0 up to but not including size: with size 100, -30 becomes 70. A
// size of 0 would keep the loops from ending, so it gives 0.
float wrap(float v, float size) {
    if (size <= 0) return 0;
    while (v < 0) v += size;
    while (v >= size) v -= size;
    return v;
}

}  // namespace

CampaignMenuMsg::BgItem::BgItem(std::shared_ptr<QBitmap> bitmap, QRect r, int page, QPageMenu* pageMenu)
    : m_bitmap(std::move(bitmap)), m_rect(r), m_page(page), m_pageMenu(pageMenu) {}

bool CampaignMenuMsg::BgItem::onTick(float secs) {
    time += secs;
    movePos.substract(speed.x * secs, speed.y * secs);
    if (m_bitmap) {
        movePos.x = wrap(movePos.x, static_cast<float>(m_bitmap->w));
        movePos.y = wrap(movePos.y, static_cast<float>(m_bitmap->h));
    }
    return false;
}

QRect CampaignMenuMsg::BgItem::coveredArea() const {
    QRect area = m_rect;
    const int pages = m_pageMenu ? m_pageMenu->pageCount() : 1;
    if (m_page == 0) {
        area.x -= m_rect.w;
        area.w += m_rect.w;
    }
    if (m_page == pages - 1 && pages > 1) area.w += m_rect.w;
    return area;
}

float CampaignMenuMsg::BgItem::opacity() const {
    // With alpha 0.2 and alphaTime 14 this gives 1 at 0 s, 0.2 at 7 s and 1 again at 14 s.
    return alpha + (1 - alpha) * (0.5f + 0.5f * std::cos(2 * PI * time / alphaTime));
}

void CampaignMenuMsg::BgItem::draw(QPainter& painter, const SelectedItems&) {
    if (!m_bitmap || m_bitmap->w <= 0 || m_bitmap->h <= 0) return;
    const QRect area = coveredArea();
    painter.save();
    painter.setOpacity(painter.opacity() * opacity());
    const float tw = static_cast<float>(m_bitmap->w), th = static_cast<float>(m_bitmap->h);
    const float right = static_cast<float>(area.x + area.w), bottom = static_cast<float>(area.y + area.h);
    // onTick keeps the offset within one tile, so the first tile starts at or before the area's
    // edge and leaves no gap.
    for (float y = static_cast<float>(area.y) - movePos.y; y < bottom; y += th)
        for (float x = static_cast<float>(area.x) - movePos.x; x < right; x += tw)
            painter.drawPixmap(QRectF(x, y, tw, th), m_bitmap.get());
    painter.restore();
}
