/*
 * Drives a paged menu with made-up touches and 10 ms ticks, and checks its offset, current page,
 * page notifications and dots. A drag shifts the offset and picks the next page; the ticks that
 * follow carry the pages to rest. Tests therefore look at the offset right after a drag and at the
 * current page after settling. One probe button on each page shows where taps land.
 */
#include "framework/menus/QPageMenu.h"

#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"
#include "framework/menus/QStackMenu.h"

namespace {

class PageLog : public QPageMenu::PageListener {
public:
    void onPageChanged(int index) override { heard.push_back(index); }
    std::vector<int> heard;
};

// Three full-screen pages; display width 640, so a tap may wander 16 pixels
// and a drag must pass 64 to turn the page.
class QPageMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        dotOn = bitmap(10, 10);
        dotOff = bitmap(10, 10);
        pages = std::make_shared<QPageMenu>(context(), dotOn, dotOff, 0, &log);
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_shared<QStackMenu>(context());
            page->setSize({SCREEN_W, SCREEN_H});
            buttons.push_back(probe({50, 50, 100, 100}));
            page->append(buttons.back());
            pages->add(page);
        }
    }
    // No tick runs between the touches, so where the menu may drag, the offset afterwards is still
    // the full finger travel, toX - fromX.
    void drag(float fromX, float toX) {
        pages->onTouch(0, QTouchType::Down, fromX, 100, nullptr);
        pages->onTouch(0, QTouchType::Move, toX, 100, nullptr);
        pages->onTouch(0, QTouchType::Up, toX, 100, nullptr);
    }
    // Ticks of 10 ms until the pages rest; how many it took.
    int settle() {
        int ticks = 0;
        // The cap ends the loop if the pages never come to rest, so such a failure shows as a
        // count of 1000 and not as a hang.
        while (!pages->isResting() && ticks < 1000) {
            pages->onTick(0.01f);
            ++ticks;
        }
        return ticks;
    }

    // Declared before pages, so it is destroyed after the menu that was given its address.
    PageLog log;
    std::shared_ptr<QBitmap> dotOn, dotOff;
    std::shared_ptr<QPageMenu> pages;
    std::vector<std::shared_ptr<ProbeItem>> buttons;
};

TEST_F(QPageMenuTest, ShortDragSnapsBackAtOnePageWidthPerSecond) {
    drag(300, 330);
    EXPECT_FLOAT_EQ(pages->getOffset(), 30);
    pages->onTick(0.01f);
    EXPECT_FLOAT_EQ(pages->getOffset(), 30 - 6.4f);
    settle();
    EXPECT_EQ(pages->getCurrentPage(), 0);
    EXPECT_TRUE(log.heard.empty());
}

TEST_F(QPageMenuTest, LongDragTurnsThePageAtFiveWidthsPerSecond) {
    drag(400, 300);
    EXPECT_EQ(pages->getNextPage(), 1);
    pages->onTick(0.01f);
    // One tick moves 3200 * 0.01 = 32 pixels, from -100 to -132. That leaves 508 to the page edge
    // at -640: fifteen more ticks cover 480 and the sixteenth the last 28.
    EXPECT_FLOAT_EQ(pages->getOffset(), -132);
    // 540 pixels to go at 3200 per second
    EXPECT_EQ(settle(), 16);
    EXPECT_EQ(pages->getCurrentPage(), 1);
    EXPECT_EQ(log.heard, std::vector<int>{1});

    drag(300, 400);  // and back to the first
    settle();
    EXPECT_EQ(pages->getCurrentPage(), 0);
}

TEST_F(QPageMenuTest, NoPageBeyondTheEndsSnapsBack) {
    struct Case {
        const char* name;
        int page;
        float from, to;
    };
    const Case cases[] = {{"left on the last page", 2, 400, 200}, {"right on the first page", 0, 200, 400}};
    for (const Case& c : cases) {
        // Both cases share one menu, so each picks its page first and relies on the case before
        // having settled at offset 0.
        pages->setPage(c.page);
        drag(c.from, c.to);
        EXPECT_EQ(pages->getNextPage(), c.page) << c.name;
        settle();
        EXPECT_EQ(pages->getCurrentPage(), c.page) << c.name;
        EXPECT_FLOAT_EQ(pages->getOffset(), 0) << c.name;
    }
}

TEST_F(QPageMenuTest, TapsReachThePageItemsUnlessTheFingerWandered) {
    EXPECT_EQ(pages->onTouch(0, QTouchType::Down, 100, 100, nullptr), buttons[0].get());
    EXPECT_EQ(pages->onTouch(0, QTouchType::Move, 110, 104, buttons[0].get()), buttons[0].get());  // 14 pixels
    EXPECT_EQ(pages->onTouch(0, QTouchType::Up, 110, 104, buttons[0].get()), buttons[0].get());

    EXPECT_EQ(pages->onTouch(0, QTouchType::Down, 100, 100, nullptr), buttons[0].get());
    // Travel is the sum of both axes: 10 + 4 = 14 stays a tap, 10 + 7 = 17 passes 16. The straight
    // distance, about 12.2, would still be a tap.
    EXPECT_EQ(pages->onTouch(0, QTouchType::Move, 110, 107, buttons[0].get()), nullptr);  // 17 pixels: a drag
    EXPECT_EQ(pages->onTouch(0, QTouchType::Up, 110, 107, buttons[0].get()), nullptr);
    EXPECT_FLOAT_EQ(pages->getOffset(), 10);
}

TEST_F(QPageMenuTest, NeighbouringPagesAreHitAtTheirOffsets) {
    pages->setPage(1);
    // while dragging left the next page shows at 640 - 200
    pages->onTouch(0, QTouchType::Down, 400, 100, nullptr);
    pages->onTouch(0, QTouchType::Move, 200, 100, nullptr);
    EXPECT_FLOAT_EQ(pages->pageOffset(2, pages->getOffset()), 440);
    EXPECT_FLOAT_EQ(pages->pageOffset(0, pages->getOffset()), -840);
    // The point is (60, 60) within page 2, inside its button, which spans 50 to 150.
    EXPECT_EQ(pages->getMenuItem(440 + 60, 60), buttons[2].get());
}

TEST_F(QPageMenuTest, DotsShowTheCurrentPage) {
    pages->setPage(1);
    QPainter painter;
    QMenuItem::SelectedItems none;
    pages->draw(painter, none);
    ASSERT_EQ(layer.quads.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The dots step by their 10 pixel width around 320, half the display width: 310, 320, 330.
        EXPECT_FLOAT_EQ(layer.quads[static_cast<size_t>(i)].destination.x, 310.0f + 10 * static_cast<float>(i));
        EXPECT_FLOAT_EQ(layer.quads[static_cast<size_t>(i)].destination.y, 324);
        EXPECT_EQ(layer.quads[static_cast<size_t>(i)].texture, (i == 1 ? dotOn : dotOff)->texture()->handle());
    }
}

TEST_F(QPageMenuTest, ASinglePageNeverDragsAndHasNoDots) {
    QPageMenu single(context(), dotOn, dotOff, 0);
    auto page = std::make_shared<QStackMenu>(context());
    page->setSize({SCREEN_W, SCREEN_H});
    single.add(page);
    single.onTouch(0, QTouchType::Down, 400, 100, nullptr);
    // Moves 300 pixels, far past the 64 that would turn a page if there were another.
    single.onTouch(0, QTouchType::Move, 100, 100, nullptr);
    single.onTouch(0, QTouchType::Up, 100, 100, nullptr);
    EXPECT_FLOAT_EQ(single.getOffset(), 0);
    QPainter painter;
    QMenuItem::SelectedItems none;
    single.draw(painter, none);
    EXPECT_TRUE(layer.quads.empty());
}

}  // namespace
