#pragma once

#include <memory>

#include "framework/geometry/QPointF.h"
#include "framework/geometry/QRect.h"
#include "framework/menus/QMenuItem.h"
#include "game/screens/CampaignMenuMsg.h"

class QBitmap;
class QPageMenu;

// A tiled background that drifts for ever and may pulse: the sea of the
// campaign map. The first page also covers a page width to its left and the
// last page one to its right, so no edge shows while the pages are dragged.
class CampaignMenuMsg::BgItem : public QMenuItem {
public:
    // pageMenu: not owned; it holds the page that holds this item.
    BgItem(std::shared_ptr<QBitmap> bitmap, QRect r, int page, QPageMenu* pageMenu);

    bool onTick(float secs) override;
    void draw(QPainter& painter, const SelectedItems& selectedItems) override;
    QRect rect() const override { return m_rect; }

    // The area the tiles cover, widened for the end pages.
    QRect coveredArea() const;
    // The opacity factor now: alpha at the low point of a pulse, 1 at its top.
    float opacity() const;

    std::shared_ptr<QBitmap> m_bitmap;
    QRect m_rect;
    int m_page;
    QPageMenu* m_pageMenu;
    QPointF movePos;  // scroll offset within one tile
    float time = 0;   // seconds
    QPointF speed;    // pixels per second
    float alpha = 1;
    float alphaTime = 1;
};
