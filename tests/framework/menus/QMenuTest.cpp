/*
 * Builds small menus from probe items with known rectangles and checks where they are laid out,
 * how often they are ticked, which item a point hits and what gets drawn. The fixture supplies the
 * context, bitmaps and the layer whose quads the drawing tests read, while the probes record the
 * ticks and touches that reach them. Positions are relative to the enclosing menu, so the expected
 * numbers add up the offsets on the way down. Touch tests pass the item returned by one call as
 * the pressed item of the next, just as a caller has to do.
 */
#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QCompoundMenu.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QGridMenu.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QMenuDialog.h"
#include "framework/menus/QPageMenu.h"
#include "framework/menus/QStackMenu.h"

namespace {

class QMenuTest : public MenuFixture {};

// Each row is centred on its own width, and the block of rows on the total height. Item a
// therefore lands at (240, 140), b at (350, 150) and c at (220, 190).
TEST_F(QMenuTest, GridCentresRowsOfDifferentWidthsAndHeights) {
    QGridMenu grid(context(), 10);  // 640 x 360
    auto a = probe({0, 0, 100, 40}), b = probe({0, 0, 50, 20}), c = probe({0, 0, 200, 30});
    grid.append(a, 0).append(b, 0).append(c, 1);
    // total height 10 + (40 + 10) + (30 + 10) = 100: rows start at 130
    // row 0 is 10 + 110 + 60 = 180 wide, row 1 is 220 wide
    EXPECT_EQ(a->position, QPoint(10 + 320 - 90, 140));
    EXPECT_EQ(b->position, QPoint(120 + 320 - 90, 140 + 10));  // centred in its taller row
    EXPECT_EQ(c->position, QPoint(10 + 320 - 110, 130 + 10 + 40 + 10));
    EXPECT_EQ(grid.itemCount(), 3);
    EXPECT_EQ(grid.itemAt(2), c.get());
}

TEST_F(QMenuTest, GridWithSkippedRowAndDialog) {
    QGridMenu grid(context(), 4);
    auto a = probe({0, 0, 20, 20});
    // An empty row counts 8 in the total height but moves the next row down by 4, so the item ends
    // at y = 170. Its own row is 4 + 20 + 4 = 28 wide, which gives the 14 taken from the middle.
    grid.append(a, 2);  // rows 0 and 1 stay empty: margin-high each in the total
    // total 4 + (4 + 4) * 2 + (20 + 4) = 44 -> start (360 - 44) / 2 = 158, then 4 + 0 per empty row
    EXPECT_EQ(a->position, QPoint(4 + 320 - 14, 158 + 4 + 4 + 4));

    QMenuDialog dialog(context(), bitmap(300, 60), "Quit?", &font);
    auto yes = probe({0, 0, 80, 40});
    dialog.addButton(yes);
    // The title bitmap is an item too and comes first, so the button added afterwards has index 1.
    ASSERT_EQ(dialog.itemCount(), 2);
    EXPECT_EQ(dialog.itemAt(0)->rect().size(), QSize(300, 60));
    EXPECT_FALSE(dialog.itemAt(0)->isTouchable());
    // no margin: the title's row right above the button's
    EXPECT_EQ(yes->position.y, dialog.itemAt(0)->position.y + 60);
}

// One onTick call on a menu reaches an item more than once, and each time with the full duration.
// An item that adds up its seconds thus runs at twice the real time in a stack and at three times
// on the current page.
TEST_F(QMenuTest, TicksReachItemsTwiceInAStackAndThriceOnTheCurrentPage) {
    auto direct = probe({0, 0, 10, 10});
    QStackMenu stack(context());
    stack.append(direct);
    stack.onTick(0.1f);
    EXPECT_EQ(direct->ticks, 2);
    EXPECT_FLOAT_EQ(direct->elapsed, 0.2f);

    QPageMenu pages(context(), nullptr, nullptr, 0);
    auto current = probe({0, 0, 10, 10}), other = probe({0, 0, 10, 10});
    auto page0 = std::make_shared<QStackMenu>(context());
    auto page1 = std::make_shared<QStackMenu>(context());
    page0->append(current);
    page1->append(other);
    pages.add(page0).add(page1);
    // No page was chosen, so the first one added is current and gets one tick more than the other.
    pages.onTick(0.1f);
    EXPECT_EQ(current->ticks, 3);
    EXPECT_EQ(other->ticks, 2);

    QCompoundMenu compound(context());
    auto inCompound = probe({0, 0, 10, 10});
    auto holder = std::make_shared<QStackMenu>(context());
    holder->append(inCompound);
    compound.add(holder);
    compound.onTick(0.1f);
    EXPECT_EQ(inCompound->ticks, 2);
}

TEST_F(QMenuTest, TransformPositionRunsInOutOrJumps) {
    QStackMenu menu(context());
    auto fade = std::make_shared<QFadeTransform>();
    // The position moves by tick / time: 0.25 / 0.5 gives 0.5. The next tick would reach 1.5 and
    // is held at 1, yet still returns true; false comes with the first tick that finds the
    // transform at its end.
    menu.setTransform(fade, 0.5f);
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 0);
    EXPECT_TRUE(menu.onTick(0.25f));
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 0.5f);
    EXPECT_TRUE(menu.onTick(0.5f));
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 1);
    EXPECT_FALSE(menu.onTick(0.25f));  // at rest

    // A negative time starts at 1 instead of 0, and the negative tick then takes it down by 0.25 /
    // 0.5.
    menu.setTransform(fade, -0.5f);
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 1);
    EXPECT_TRUE(menu.onTick(-0.25f));
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 0.5f);

    menu.setTransform(fade, 0);  // no time: jumps and reports rest
    // Sets the position back to 0, so that the 1 read below can come from nothing but the tick.
    menu.setTransformPosition(0);
    EXPECT_FALSE(menu.onTick(0.01f));
    EXPECT_FLOAT_EQ(menu.getTransformPosition(), 1);
}

TEST_F(QMenuTest, HitTestsSearchNestedMenusTopmostFirst) {
    auto outer = std::make_shared<QStackMenu>(context());
    outer->position = {100, 50};
    auto inner = std::make_shared<QStackMenu>(context());
    inner->position = {20, 10};
    auto below = probe({0, 0, 100, 100});
    auto nested = probe({5, 5, 10, 10});
    outer->append(below);
    outer->append(inner);
    inner->append(nested);
    // nested sits at 100 + 20 + 5 = 125 .. 135 across, 50 + 10 + 5 = 65 .. 75 down
    EXPECT_EQ(outer->getMenuItem(125, 65), nested.get());
    // The left edge of an item belongs to it and the right edge does not: 125 hits nested, while
    // 124 and 135 fall through to the item under it, which spans 100 to 200.
    EXPECT_EQ(outer->getMenuItem(124, 65), below.get());
    EXPECT_EQ(outer->getMenuItem(135, 65), below.get());
    EXPECT_EQ(outer->getMenuItem(99, 65), nullptr);

    QCompoundMenu screen(context());
    auto top = std::make_shared<QStackMenu>(context());
    auto cover = probe({120, 60, 20, 20});
    top->append(cover);
    // The point touched next lies in both nested and cover. The menu added last is asked first, so
    // cover gets the touch.
    screen.add(outer).add(top);
    EXPECT_EQ(screen.onTouch(0, QTouchType::Down, 125.5f, 65.5f, nullptr), cover.get());
    EXPECT_EQ(cover->touches, std::vector<QTouchType>{QTouchType::Down});
    EXPECT_EQ(screen.onTouch(1, QTouchType::Down, 125, 65, nullptr), nullptr);  // other fingers

    // Up and Move reach only the item the finger went down on, while it is under it.
    EXPECT_EQ(screen.onTouch(0, QTouchType::Move, 130, 70, cover.get()), cover.get());
    // x = 200 is outside cover, which ends at 140, so the move returns null although cover was
    // passed as the pressed item.
    EXPECT_EQ(screen.onTouch(0, QTouchType::Move, 200, 70, cover.get()), nullptr);
    EXPECT_EQ(screen.onTouch(0, QTouchType::Up, 130, 70, nullptr), nullptr);
}

TEST_F(QMenuTest, MenuWithAMessageAnswersWhereNoItemDoes) {
    auto menu = std::make_shared<QStackMenu>(context());
    menu->msg = std::make_shared<CountingMsg>();
    menu->position = {10, 10};
    // The item has no message and so cannot answer a hit. The menu has one and answers for its
    // whole rectangle, which is the item's area moved by the menu's position: 10 to 60 both ways.
    menu->append(probe({0, 0, 50, 50}, nullptr));
    EXPECT_EQ(menu->rect(), QRect(10, 10, 50, 50));
    EXPECT_EQ(menu->getMenuItem(30, 30), menu.get());
    EXPECT_EQ(menu->getMenuItem(61, 30), nullptr);

    QStackMenu empty(context());
    empty.position = {3, 4};
    // Without items there is nothing to measure, and the size falls back to the whole screen,
    // still moved by the position.
    EXPECT_EQ(empty.rect(), QRect(3, 4, SCREEN_W, SCREEN_H));
}

// The growth must keep the centre in screen coordinates: 100 + 10 + 20 = 130 across and 10 + 10 =
// 20 down. Scaling about the item's corner or ignoring the menu's offset would shift the quad.
TEST_F(QMenuTest, PressedItemsGrowAboutTheirCentreInsideTheMenu) {
    auto menu = std::make_shared<QStackMenu>(context());
    menu->position = {100, 0};
    auto item = std::make_shared<QBitmapMenuItem>(std::make_shared<CountingMsg>(), bitmap(40, 20));
    item->position = {10, 10};
    menu->append(item);
    QMenuItem::SelectedItems pressed;
    pressed.add(item);
    pressed.update(1, item.get());  // fully pressed: 1.1 times
    QPainter painter;
    menu->draw(painter, pressed);
    ASSERT_EQ(layer.quads.size(), 1u);
    const auto& q = layer.quads[0];
    // centre (130, 20) stays; 44 x 22 around it
    EXPECT_NEAR(q.corners[0].x, 108, 1e-3f);
    EXPECT_NEAR(q.corners[0].y, 9, 1e-3f);
    EXPECT_NEAR(q.corners[2].x, 152, 1e-3f);
    EXPECT_NEAR(q.corners[2].y, 31, 1e-3f);
    EXPECT_EQ(painter.savedParametersCount(), 1);
}

TEST_F(QMenuTest, FadedMenuAtRestIsInvisibleAndRestoresThePainter) {
    QStackMenu menu(context());
    menu.append(std::make_shared<QBitmapMenuItem>(nullptr, bitmap(10, 10)));
    menu.setTransform(std::make_shared<QFadeTransform>(), 1, std::make_shared<QInterpolator::Linear>());
    // Half of the one-second fade has passed, and the linear interpolator leaves 0.5 as it is, so
    // the quad has alpha 0.5. The painter's own opacity must be 1 again afterwards, or whatever is
    // drawn next with it would be faded too.
    menu.onTick(0.5f);
    QPainter painter;
    QMenuItem::SelectedItems none;
    menu.draw(painter, none);
    ASSERT_EQ(layer.quads.size(), 1u);
    EXPECT_FLOAT_EQ(layer.quads[0].colour.alpha, 0.5f);
    EXPECT_FLOAT_EQ(painter.opacity(), 1);
}

}  // namespace

namespace {

// A modal menu over a screen: a touch beside its items reaches nothing
// below, and the items below are not offered as touchable.
TEST_F(QMenuTest, AModalMenuTakesTheTouchesItsItemsLeave) {
    auto below = std::make_shared<QStackMenu>(context());
    auto under = probe({0, 0, 200, 200});
    below->append(under);
    auto dialog = std::make_shared<QStackMenu>(context());
    auto answer = probe({50, 50, 20, 20});
    dialog->append(answer);
    // The dialog's item covers just 50 to 70, while the item below covers both points touched
    // here. Its empty touch list therefore shows that the modal menu blocks the way, not that the
    // touch missed.
    dialog->setModal(true);
    QCompoundMenu screen(context());
    screen.add(below).add(dialog);
    EXPECT_EQ(screen.onTouch(0, QTouchType::Down, 55, 55, nullptr), answer.get());
    // The modal menu returns itself as the item touched. Handing that pointer back with the Up
    // lets the dialog take the end of the touch as well.
    QMenuItem* beside = screen.onTouch(0, QTouchType::Down, 150, 150, nullptr);
    EXPECT_EQ(beside, dialog.get()) << "the dialog takes it";
    EXPECT_TRUE(under->touches.empty());
    EXPECT_EQ(screen.onTouch(0, QTouchType::Up, 150, 150, beside), dialog.get());
    EXPECT_TRUE(under->touches.empty());
}

}  // namespace
