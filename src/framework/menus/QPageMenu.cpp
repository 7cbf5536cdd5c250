/*
 * Lays pages out in a row around the current one and moves them all by a single offset, m_dx,
 * which touch, tick and drawing share. A finger drag changes m_dx directly; a release or setPage
 * only names the next page, and the following ticks slide m_dx until that page becomes current.
 * While the current and next page differ, the finger cannot drag. A negative x in m_pos means the
 * press is no longer a tap, and one in m_lastPos means no finger holds the pages.
 */
#include "framework/menus/QPageMenu.h"

#include <cmath>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

QPageMenu::QPageMenu(QContext& context, std::shared_ptr<QBitmap> pageDotSelected, std::shared_ptr<QBitmap> pageDot,
                     int gap, PageListener* pageListener)
    : QMultiMenu(context),
      m_gap(gap),
      m_pageDotSelected(std::move(pageDotSelected)),
      m_pageDot(std::move(pageDot)),
      m_pageListener(pageListener) {}

int QPageMenu::getPageWidth(int i) const { return hasPage(i) ? m_menus[static_cast<size_t>(i)]->rect().w : 0; }

// The current page's items pass for the menu's own; without pages this gives null and itemCount
// gives 0.
QMenuItem* QPageMenu::itemAt(int index) const {
    return hasPage(m_currentPageIndex) ? m_menus[static_cast<size_t>(m_currentPageIndex)]->itemAt(index) : nullptr;
}

int QPageMenu::itemCount() const {
    return hasPage(m_currentPageIndex) ? m_menus[static_cast<size_t>(m_currentPageIndex)]->itemCount() : 0;
}

void QPageMenu::setPage(int index, bool scroll) {
    if (!hasPage(index)) return;
    m_nextPageIndex = index;
    if (!scroll) m_currentPageIndex = index;
    if (m_pageListener) m_pageListener->onPageChanged(m_currentPageIndex);
}

// Walks from the current page to page i, adding widths and gaps. With pages 800 wide, a gap of 20,
// page 1 current and dx at -50, page 2 lies at 770 and page 0 at -870.
float QPageMenu::pageOffset(int i, float dx) const {
    float offset = dx;
    for (int k = m_currentPageIndex; k < i; ++k) offset += static_cast<float>(getPageWidth(k) + m_gap);
    for (int k = m_currentPageIndex; k > i; --k) offset -= static_cast<float>(getPageWidth(k - 1) + m_gap);
    return offset;
}

void QPageMenu::trackFinger(QTouchType eventType, float x, float y) {
    switch (eventType) {
        case QTouchType::Down:
            m_pos = m_lastPos = QPointF(x, y);
            break;
        case QTouchType::Move: {
            const float tapReach = static_cast<float>(m_context->size().width / 40);
            // The reach is the sum of both distances, 20 pixels on a screen 800 wide. Once past it
            // the press stays a drag until the next Down, even if the finger returns.
            if (m_pos.x >= 0 && std::fabs(m_pos.x - x) + std::fabs(m_pos.y - y) > tapReach) m_pos.x = -1;
            // The first drag step includes the way moved before the threshold.
            if (m_pos.x < 0 && pageCount() >= 2) {
                m_dx += x - m_lastPos.x;
                m_lastPos = QPointF(x, y);
            }
            break;
        }
        case QTouchType::Up: {
            // On a page 800 wide the drag must exceed 80 pixels. Dragging left leads to the next
            // page; at either end there is no neighbour, so the page eases back.
            if (std::fabs(m_dx) > static_cast<float>(getPageWidth(m_currentPageIndex) / 10)) {
                if (m_dx < 0 && hasPage(m_currentPageIndex + 1))
                    m_nextPageIndex = m_currentPageIndex + 1;
                else if (m_dx > 0 && hasPage(m_currentPageIndex - 1))
                    m_nextPageIndex = m_currentPageIndex - 1;
            }
            // Marks the finger as lifted, which lets scroll ease m_dx back to 0; until then the
            // page stays under the finger.
            m_lastPos.x = -1;
            break;
        }
    }
}

QMenuItem* QPageMenu::onTouch(int index, QTouchType eventType, float x, float y, QMenuItem* selectedItem) {
    if (index == 0 && m_currentPageIndex == m_nextPageIndex) trackFinger(eventType, x, y);
    // A drag reaches no item, so a button under the finger is not hit when the drag ends.
    if (m_pos.x < 0) return nullptr;
    const int n = pageCount();
    for (int i = m_currentPageIndex; i < n; ++i) {
        // The page's shift is taken off the touch: at an offset of 820, a touch at x 900 reaches
        // the page as 80.
        const float off = pageOffset(i, m_dx);
        if (QMenuItem* hit = m_menus[static_cast<size_t>(i)]->onTouch(index, eventType, x - off, y, selectedItem))
            return hit;
    }
    for (int i = m_currentPageIndex - 1; i >= 0; --i) {
        const float off = pageOffset(i, m_dx);
        if (QMenuItem* hit = m_menus[static_cast<size_t>(i)]->onTouch(index, eventType, x - off, y, selectedItem))
            return hit;
    }
    return nullptr;
}

QMenuItem* QPageMenu::getMenuItem(int x, int y) {
    for (int i = pageCount() - 1; i >= 0; --i) {
        const int off = static_cast<int>(pageOffset(i, m_dx));
        if (QMenuItem* hit = m_menus[static_cast<size_t>(i)]->getMenuItem(x - off, y)) return hit;
    }
    return QMenu::getMenuItem(x, y);
}

// Slides towards the next page at SCROLL_SPEED, or eases a released drag back at one page width
// per second. For a page 800 wide and a tick of 0.01 s, that is 40 pixels against 8.
void QPageMenu::scroll(float secs) {
    if (m_nextPageIndex < m_currentPageIndex) {
        const float w = static_cast<float>(getPageWidth(m_nextPageIndex));
        m_dx += w * secs * SCROLL_SPEED;
        if (m_dx >= w) {
            // Cleared before setPage, so that the listener finds the new page current and at rest.
            m_dx = 0;
            setPage(m_nextPageIndex);
        }
    } else if (m_nextPageIndex > m_currentPageIndex) {
        const float w = static_cast<float>(getPageWidth(m_currentPageIndex));
        m_dx -= w * secs * SCROLL_SPEED;
        if (m_dx <= -w) {
            m_dx = 0;
            setPage(m_nextPageIndex);
        }
    } else if (m_lastPos.x < 0 && m_dx != 0) {
        const float step = static_cast<float>(getPageWidth(m_currentPageIndex)) * secs;
        if (m_dx > 0)
            m_dx = std::max(0.0f, m_dx - step);
        else
            m_dx = std::min(0.0f, m_dx + step);
    }
}

bool QPageMenu::onTick(float secs) {
    scroll(secs);
    return QMultiMenu::onTick(secs);
}

void QPageMenu::draw(QPainter& painter, int index, int dx, bool pre, const SelectedItems& selectedItems) {
    painter.save();
    QMatrix m;
    m.translate(static_cast<float>(dx), 0);
    painter.setPreMatrix(m);
    QMenu& page = *m_menus[static_cast<size_t>(index)];
    if (pre)
        page.preDraw(painter, selectedItems);
    else
        page.draw(painter, selectedItems);
    painter.restore();
}

void QPageMenu::drawMenu(QPainter& painter, bool pre, const SelectedItems& selectedItems) {
    // A negative width stands for the full screen width.
    const int s = m_size.width < 0 ? m_context->size().width : m_size.width;
    const QSize surface = painter.size();
    const int n = pageCount();
    const float pageWidth = static_cast<float>(getPageWidth(m_currentPageIndex));
    // The position in pages, with fractions: on page 1, dragged 400 of 800 pixels to the left, it
    // is 1.5. Without a page the width is 0 and the division is left out.
    const float progress = static_cast<float>(m_currentPageIndex) - (pageWidth != 0 ? m_dx / pageWidth : 0);
    painter.save();
    QMatrix slide;
    // A background 1200 wide on a surface of 800 with 3 pages moves by 1.5 * -400 / 4 = -150 at
    // that position.
    slide.translate(progress * static_cast<float>(surface.width - s) / static_cast<float>(n + 1), 0);
    painter.setPreMatrix(slide);
    if (!pre) drawBackground(painter);
    // Restored before the pages are drawn, so that the slide moves the background alone.
    painter.restore();

    // The pages are drawn in the main pass only, at whole-pixel offsets.
    const float dx = std::trunc(m_dx);
    auto drawPage = [&](int i) {
        const int off = static_cast<int>(pageOffset(i, dx));
        // Pages wholly off the surface are skipped; one exactly a surface width away is still
        // drawn.
        if (off > surface.width || off < -surface.width) return;
        draw(painter, i, off, false, selectedItems);
    };
    for (int i = m_currentPageIndex; i < n; ++i) drawPage(i);
    for (int i = m_currentPageIndex - 1; i >= 0; --i) drawPage(i);
    drawDots(painter);
}

void QPageMenu::drawDots(QPainter& painter) {
    const int n = pageCount();
    if (n < 2 || !m_pageDotSelected || !m_pageDot) return;
    const QSize surface = painter.size();
    const int dotWidth = m_pageDotSelected->width();
    const float y = 0.9f * static_cast<float>(surface.height);
    for (int i = 0; i < n; ++i) {
        // The selected dot's width spaces them all: three dots of 20 on a surface of 800 stand at
        // x 380, 400 and 420.
        const float x = static_cast<float>(dotWidth * (i - n / 2) + surface.width / 2);
        painter.drawPixmap(x, y, i == m_currentPageIndex ? m_pageDotSelected.get() : m_pageDot.get());
    }
}
