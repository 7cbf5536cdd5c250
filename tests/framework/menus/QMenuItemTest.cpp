/*
 * Checks menu items one at a time, without a menu around them: the area they cover, what they
 * draw, which points hit them and how a press grows and shrinks. Images end up as quads in the
 * fixture's recording layer and text as rows in its fixed font, so positions can be compared as
 * plain numbers. At 10 pixels a character and 20 a row, the expected text sizes can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"
#include "framework/menus/MenuText.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QButtonMenuItem.h"
#include "framework/menus/QInterpolator.h"
#include "framework/menus/QSliderMenuItem.h"
#include "framework/menus/QTextBitmapMenuItem.h"
#include "framework/menus/QTextMenuItem.h"

namespace {

class QMenuItemTest : public MenuFixture {
protected:
    // Holds no pressed item, so the draws that take it show their items at rest.
    QMenuItem::SelectedItems none;
};

TEST_F(QMenuItemTest, BitmapItemWithoutBitmapIsEmptyAndDrawsNothing) {
    QBitmapMenuItem item(nullptr, nullptr);
    EXPECT_EQ(item.rect(), QRect(0, 0, 0, 0));
    QPainter painter;
    item.draw(painter, none);
    EXPECT_TRUE(layer.quads.empty());

    // The area follows the current bitmap; it is not fixed when the item is built.
    item.setBitmap(bitmap(30, 20));
    item.position = {5, 6};
    EXPECT_EQ(item.rect(), QRect(5, 6, 30, 20));
    item.color = Color(1, 1, 1, 0.5f);
    item.draw(painter, none);
    ASSERT_EQ(layer.quads.size(), 1u);
    EXPECT_FLOAT_EQ(layer.quads[0].colour.alpha, 0.5f);
    EXPECT_FLOAT_EQ(painter.opacity(), 1);  // the tint does not outlive the draw
}

TEST_F(QMenuItemTest, ButtonGrowsToHoldItsText) {
    struct Case {
        const char* name;
        QSize image;
        std::string text;
        QSize expected;
    };
    const Case cases[] = {
        // widest line 60 + one font size; two rows + 1 of 20 pixels
        {"two lines on a small image", {10, 10}, "abc\nabcdef", {80, 60}},
        {"one line on a small image", {10, 10}, "abcd", {60, 40}},
        {"a large image keeps its size", {200, 100}, "abcd", {200, 100}},
    };
    for (const Case& c : cases) {
        QButtonMenuItem button(nullptr, bitmap(c.image.width, c.image.height), c.text, &font, Color::white());
        EXPECT_EQ(button.rect().size(), c.expected) << c.name;
    }
}

TEST_F(QMenuItemTest, ButtonDrawsNineSlicesAndCentresItsRows) {
    QButtonMenuItem button(nullptr, bitmap(10, 10), "abc\nabcdef", &font, Color::white());
    button.position = {100, 40};  // rect 100, 40, 80, 60
    QPainter painter;
    button.draw(painter, none);
    // The font only records its rows, so the nine quads are the image's alone, spread from 10 x 10
    // to 80 x 60 pixels.
    EXPECT_EQ(layer.quads.size(), 9u);
    ASSERT_EQ(font.rows.size(), 2u);
    // x at the centre; baseline 20 x (0.75 - 1) + 40 + 30, the next row one size lower
    EXPECT_FLOAT_EQ(font.rows[0].x, 140);
    EXPECT_FLOAT_EQ(font.rows[0].y, 65);
    EXPECT_FLOAT_EQ(font.rows[1].y, 85);
}

TEST_F(QMenuItemTest, TextItemsMeasureAndPlaceTheirText) {
    QTextMenuItem text(nullptr, "ab\nabcd", &font, Color::white(), QPainter::QAlign::Right);
    text.position = {10, 20};
    // Four characters in the longer row make 40 wide and two rows make 40 high; unlike a button,
    // the item adds no margin.
    EXPECT_EQ(text.rect(), QRect(10, 20, 40, 40));
    QPainter painter;
    text.draw(painter, none);
    ASSERT_EQ(font.rows.size(), 2u);
    EXPECT_FLOAT_EQ(font.rows[0].x, 50);  // right edge
    EXPECT_FLOAT_EQ(font.rows[0].y, 20 * (1 - 1.0f) + 20 + 20);

    QTextBitmapMenuItem onImage(nullptr, bitmap(100, 10), "a\nb\nc", &font, Color::white());
    // Width and height are settled separately: the image's 100 beats the text's 10, while the
    // text's 60 beats the image's 10.
    EXPECT_EQ(onImage.rect().size(), QSize(100, 60));  // three rows are taller than the image
}

TEST_F(QMenuItemTest, TextFadesWithThePainter) {
    QTextMenuItem text(nullptr, "ab", &font, Color(1, 1, 1, 0.5f));
    QPainter painter;
    painter.setOpacity(0.5f);
    text.draw(painter, none);
    // colour alpha 0.5 x 0.5 for the fade, then the font's own colour x opacity twice
    ASSERT_EQ(font.rows.size(), 1u);
    // The fade counts twice: 0.5 x 0.5 = 0.25, and 0.25 squared is 0.0625.
    EXPECT_FLOAT_EQ(font.rows[0].opacity, 0.25f * 0.5f * 0.5f);
}

TEST_F(QMenuItemTest, OnlyItemsWithAMessageAreHit) {
    auto silent = probe({0, 0, 10, 10}, nullptr);
    auto button = probe({0, 0, 10, 10});
    // The point lies inside the area, so the null message alone is what keeps the item from being
    // hit.
    EXPECT_EQ(silent->getMenuItem(5, 5), nullptr);
    EXPECT_EQ(button->getMenuItem(0, 0), button.get());
    EXPECT_EQ(button->getMenuItem(9, 9), button.get());
    EXPECT_EQ(button->getMenuItem(10, 5), nullptr);  // right edge outside
    EXPECT_EQ(button->getMenuItem(5, 10), nullptr);  // bottom edge outside
}

TEST_F(QMenuItemTest, PressAmountsGrowShrinkAndResume) {
    QMenuItem::SelectedItems pressed;
    auto a = probe({0, 0, 10, 10});
    pressed.add(a);
    // A press needs 0.05 seconds to grow fully, so 0.025 gives half; the 0.1 that follows would
    // overshoot and is capped at 1.
    pressed.update(0.025f, a.get());
    EXPECT_FLOAT_EQ(pressed.getAmount(a.get()), 0.5f);
    pressed.update(0.1f, a.get());
    EXPECT_FLOAT_EQ(pressed.getAmount(a.get()), 1);
    pressed.update(0.01f, nullptr);  // released: shrinking
    EXPECT_FLOAT_EQ(pressed.getAmount(a.get()), 0.8f);
    pressed.add(a);  // pressed again while shrinking: goes on from there
    // 0.005 / 0.05 adds 0.1 to the 0.8 left over; starting afresh would give only 0.1.
    pressed.update(0.005f, a.get());
    EXPECT_FLOAT_EQ(pressed.getAmount(a.get()), 0.9f);
    // Once an item has shrunk to nothing its entry is dropped, and an item without an entry has
    // amount 0.
    pressed.update(1, nullptr);
    EXPECT_EQ(pressed.size(), 0u);
    EXPECT_FLOAT_EQ(pressed.getAmount(a.get()), 0);

    pressed.interpolator = std::make_shared<QInterpolator::AnticipateOvershoot>(5.0f, 5.0f);
    pressed.add(a);
    // The entry was dropped above, so progress starts again at 0 and reaches 0.2, which this curve
    // maps below zero. Drawing code therefore cannot assume an amount between 0 and 1.
    pressed.update(0.01f, a.get());
    EXPECT_LT(pressed.getAmount(a.get()), 0);  // dips below its size first
}

TEST_F(QMenuItemTest, SliderSnapsToItsSteps) {
    QSliderMenuItem slider(nullptr, bitmap(20, 10), bitmap(8, 16), 100, 5);
    // Five steps over 100 pixels give the values 0 to 4 with stops 25 apart, so value 2 sits at
    // 50.
    slider.setValue(2);
    EXPECT_EQ(slider.m_thumbX, 50);
    EXPECT_EQ(slider.value(), 2);
    // The touch marks the middle of the 20 pixel wide thumb, hence 70 - 10 = 60. The stop at 50 is
    // nearer than the one at 75, yet 75 is expected: in five equal bands of 20 pixels, 60 begins
    // the fourth, value 3.
    slider.onTouch(0, QTouchType::Move, 70, 0, nullptr);  // thumb at 60: value 3
    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(slider.m_thumbX, 75);
    // A value past the last step is held at the end of the travel, as is a touch before the start
    // below.
    slider.setValue(9);
    EXPECT_EQ(slider.m_thumbX, 100);
    slider.onTouch(0, QTouchType::Move, -50, 0, nullptr);
    EXPECT_EQ(slider.m_thumbX, 0);
    // 100 pixels of travel plus the thumb's 20 make the width; the taller image gives the height.
    EXPECT_EQ(slider.rect(), QRect(0, 0, 120, 16));

    // With no travel and a single step there are no gaps to divide by; 0 is the one possible
    // value, whatever is set.
    QSliderMenuItem single(nullptr, bitmap(20, 10), nullptr, 0, 1);
    single.setValue(3);
    EXPECT_EQ(single.value(), 0);
    EXPECT_EQ(single.m_thumbX, 0);
}

}  // namespace

namespace {

TEST_F(QMenuItemTest, TextBreaksBetweenWordsToFitItsWidth) {
    struct Case {
        const char* name;
        std::string text;
        float width;  // the fixture's font: 10 px a character
        std::string expected;
    };
    // A width of 50 holds five characters, and a row of exactly that width still fits.
    const Case cases[] = {
        {"fits", "ab cd", 50, "ab cd"},
        {"breaks at the last space that fits", "ab cd ef", 50, "ab cd\nef"},
        {"a long word keeps a line of its own", "abcdefgh ij", 50, "abcdefgh\nij"},
        {"line feeds stay", "ab\ncd ef", 50, "ab\ncd ef"},
        {"spaces run together", "ab   cd", 100, "ab cd"},
    };
    for (const Case& c : cases) EXPECT_EQ(MenuText::wrap(font, c.text, c.width), c.expected) << c.name;
}

TEST_F(QMenuItemTest, ASmallPictureTakesTapsFromItsWholeTouchArea) {
    QBitmapMenuItem flag(std::make_shared<QMenuMsg>(), bitmap(20, 30));
    flag.position = {100, 50};
    flag.touchSize = QSize(40, 40);
    // The centre is (100 + 10, 50 + 15) = (110, 65), so 40 x 40 around it starts at (90, 45).
    EXPECT_EQ(flag.rect(), QRect(90, 45, 40, 40)) << "grown about the picture's centre";
    // Inside the touch area but off the picture itself, which starts at (100, 50).
    EXPECT_EQ(flag.getMenuItem(91, 46), &flag);
    EXPECT_EQ(flag.getMenuItem(89, 60), nullptr);
    QPainter painter;
    flag.draw(painter, none);
    ASSERT_EQ(layer.quads.size(), 1u);
    EXPECT_FLOAT_EQ(layer.quads[0].destination.width, 20) << "the picture keeps its size";
}

}  // namespace
