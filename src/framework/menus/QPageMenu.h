#pragma once

#include "framework/geometry/QPointF.h"
#include "framework/menus/QMultiMenu.h"

// Pages side by side, one shown at a time: finger 0 drags them, a release
// past a tenth of the page width moves to the neighbour, a shorter one snaps
// back. A background wider than the screen slides slowly behind the pages;
// dots below show which page is current.
class QPageMenu : public QMultiMenu {
public:
    class PageListener {
    public:
        virtual ~PageListener() = default;
        virtual void onPageChanged(int index) = 0;
    };

    // Automatic scrolling, in page widths per second.
    static constexpr float SCROLL_SPEED = 5.0f;

    // pageListener: not owned; it must outlive the menu.
    QPageMenu(QContext& context, std::shared_ptr<QBitmap> pageDotSelected, std::shared_ptr<QBitmap> pageDot, int gap,
              PageListener* pageListener = nullptr);

    bool onTick(float secs) override;
    QMenuItem* onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) override;
    QMenuItem* getMenuItem(int x, int y) override;
    // The current page's items.
    QMenuItem* itemAt(int index) const override;
    int itemCount() const override;
    void drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) override;

    using QMenu::draw;
    // Page `index` at the horizontal offset dx.
    void draw(QPainter& painter, int index, int dx, bool pre, const SelectedItems& selectedItems);

    int getPageWidth(int i) const;
    int getCurrentPage() const { return m_currentPageIndex; }
    int getNextPage() const { return m_nextPageIndex; }
    float getOffset() const { return m_dx; }
    // True when no page is moving.
    bool isResting() const { return m_currentPageIndex == m_nextPageIndex && m_dx == 0; }
    // Ignored outside the pages. With scroll the pages slide there; the
    // listener hears the page once it is current.
    void setPage(int index, bool scroll = false);
    // The horizontal offset of page i when the current page is at dx.
    float pageOffset(int i, float dx) const;
    int pageCount() const { return static_cast<int>(m_menus.size()); }

    int m_currentPageIndex = 0;
    int m_nextPageIndex = 0;
    float m_dx = 0;
    int m_gap;
    QPointF m_pos{-1, -1};
    QPointF m_lastPos{-1, -1};
    std::shared_ptr<QBitmap> m_pageDotSelected, m_pageDot;
    PageListener* m_pageListener;

private:
    void trackFinger(QTouchType eventType, float x, float y);
    void scroll(float secs);
    void drawDots(QPainter& painter);
    bool hasPage(int i) const { return i >= 0 && i < pageCount(); }
};
