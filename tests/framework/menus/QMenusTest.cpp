/*
 * Runs QMenus through whole screen changes and checks which message is told what, and when.
 * Selecting a message calls its onSelected, which sets the transition and appends the new menus;
 * ticks then carry the transition to its end, and the tick after that calls onChanged. Until then
 * the message is pending in getMenuMsg, while getShownMsg keeps it afterwards. Touches and the
 * back key end in the same selection path, so their tests count selections on the target message.
 */
#include "framework/menus/QMenus.h"

#include <gtest/gtest.h>

#include "framework/graphics/QPainter.h"
#include "framework/menus/MenuFixture.h"
#include "framework/menus/QBitmapMenuItem.h"
#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QStackMenu.h"

namespace {

// A screen of one menu holding one button, faded in over `secs`.
class ScreenMsg : public CountingMsg {
public:
    ScreenMsg(QContext& context, float secs, std::shared_ptr<QMenuItem> item = nullptr)
        : m_context(context), m_secs(secs), m_item(std::move(item)) {}
    // The base call comes first: it counts the selection and runs the test's build hook, if one is
    // set. A new menu is made for each selection, so the menu field is null before the first one
    // and then refers to the latest, while the item is the same object each time.
    void onSelected(QMenus& menus) override {
        CountingMsg::onSelected(menus);
        menus.transform(std::make_shared<QFadeTransform>(), std::make_shared<QFadeTransform>(), m_secs);
        menu = std::make_shared<QStackMenu>(m_context);
        if (m_item) menu->append(m_item);
        menus.append(menu);
    }

    // Held by reference, so the context must outlive the message.
    QContext& m_context;
    float m_secs;
    std::shared_ptr<QMenuItem> m_item;
    std::shared_ptr<QStackMenu> menu;
};

class QMenusTest : public MenuFixture {
protected:
    std::shared_ptr<ScreenMsg> screen(float secs, std::shared_ptr<QMenuItem> item = nullptr) {
        return std::make_shared<ScreenMsg>(context(), secs, std::move(item));
    }
    // Runs n frames of equal length, by default a sixtieth of a second, so a fade of 0.5 seconds
    // takes 30 full frames.
    void tick(int n, float secs = 1.0f / 60) {
        for (int i = 0; i < n; ++i) menus.onTick(secs);
    }

    // The base fixture is constructed before this member, so context() can already be called here.
    QMenus menus{context()};
};

TEST_F(QMenusTest, EachScreenHearsOnChangedOnceAfterItsTransition) {
    auto first = screen(0.5f);
    menus.selectMenu(first);
    EXPECT_EQ(first->selected, 1);
    EXPECT_EQ(menus.getMenuMsg(), first);
    // The first tick counts only a thousandth of a second; the 31st reaches
    // the end, and the next one finds the screen at rest.
    tick(31);
    EXPECT_EQ(first->changed, 0);
    EXPECT_TRUE(menus.isTransitioning());
    tick(1);
    EXPECT_EQ(first->changed, 1);
    // Once told, the message is no longer pending, which is what keeps the next 60 ticks from
    // telling it again.
    EXPECT_EQ(menus.getMenuMsg(), nullptr);
    EXPECT_EQ(menus.getShownMsg(), first);
    tick(60);
    EXPECT_EQ(first->changed, 1);
    EXPECT_FALSE(menus.isTransitioning());
}

TEST_F(QMenusTest, AScreenReplacedBeforeItsTransitionEndedNeverHearsOnChanged) {
    auto first = screen(0.5f), second = screen(0.5f);
    menus.selectMenu(first);
    // Ten ticks count about 0.15 of the 0.5 seconds, so the first screen is still fading in when
    // it is replaced.
    tick(10);
    menus.selectMenu(second);
    // Two seconds are far more than the second fade needs, so a late call to the first message
    // would have shown up by now.
    tick(120);
    EXPECT_EQ(first->changed, 0);
    EXPECT_EQ(second->changed, 1);
    // the first screen's menus went with the transition
    EXPECT_TRUE(menus.getTransitionMenu().getMenus().empty());
    ASSERT_EQ(menus.getMenu().getMenus().size(), 1u);
    EXPECT_EQ(menus.getMenu().getMenus()[0], second->menu);
}

TEST_F(QMenusTest, AZeroSecondTransitionDropsTheOldScreenAtOnce) {
    auto first = screen(0.5f), second = screen(0);
    // The first screen is two ticks into its fade here, as in the test above, but this time the
    // replacement takes no time. That makes the difference: the waiting message is told during
    // selectMenu instead of being dropped.
    menus.selectMenu(first);
    tick(2);
    menus.selectMenu(second);
    // the old menus are gone; the first message, still waiting, has been told now
    EXPECT_TRUE(menus.getTransitionMenu().getMenus().empty());
    EXPECT_EQ(first->changed, 1);
    EXPECT_EQ(second->changed, 0);
    tick(1);
    EXPECT_EQ(second->changed, 1);
}

TEST_F(QMenusTest, OnChangedMaySelectTheNextScreen) {
    auto splash = screen(0.1f), main = screen(0.1f);
    // Selects a screen from inside onChanged. The pending message must be cleared before the call
    // and not after it, or main would be wiped out right after it was set and never be told.
    splash->whenChanged = [&](QMenus& m) { m.selectMenu(main); };
    menus.selectMenu(splash);
    tick(60);
    EXPECT_EQ(splash->changed, 1);
    EXPECT_EQ(main->selected, 1);
    EXPECT_EQ(main->changed, 1);
    EXPECT_EQ(menus.getShownMsg(), main);
}

TEST_F(QMenusTest, AScreenSelectedWhileAnotherBuildsIsTheOneShownAndTold) {
    // A mission start that goes straight on to its help screen.
    auto start = std::make_shared<CountingMsg>();
    auto help = screen(0.1f);
    // The inner selectMenu finishes before the outer one does. When control returns to the outer
    // call it must not put start back in the place of help.
    start->build = [&](QMenus& m) { m.selectMenu(help); };
    menus.selectMenu(start);
    EXPECT_EQ(menus.getShownMsg(), help);
    EXPECT_EQ(menus.getMenuMsg(), help);
    tick(60);
    EXPECT_EQ(help->changed, 1);
    EXPECT_EQ(start->changed, 0);
}

// The quad drawn last lies on top. The old item is 10 wide and the new one 20, so the width of the
// last quad tells which screen it belongs to.
TEST_F(QMenusTest, PositiveTimeDrawsTheNewScreenOnTopNegativeTheOld) {
    auto oldItem = std::make_shared<QBitmapMenuItem>(nullptr, bitmap(10, 10));
    auto newItem = std::make_shared<QBitmapMenuItem>(nullptr, bitmap(20, 20));
    for (float secs : {0.5f, -0.5f}) {
        // Brings the old screen to rest without a fade, which also gets rid of the half-finished
        // transition left by the previous round.
        menus.selectMenu(screen(0, oldItem));
        tick(1);
        menus.selectMenu(screen(secs, newItem));
        // Five ticks count less than 0.07 of the 0.5 seconds, so both screens are still there and
        // two quads are drawn.
        tick(5);
        // The layer is shared by both rounds, and quads from earlier drawing would upset the
        // count.
        layer.quads.clear();
        QPainter painter;
        menus.draw(painter);
        ASSERT_EQ(layer.quads.size(), 2u);
        const float lastWidth = layer.quads[1].destination.width;
        EXPECT_FLOAT_EQ(lastWidth, secs > 0 ? 20 : 10) << secs;
    }
}

// As soon as a screen is up, finger 0 is reported as handled even where it hits no item. Other
// fingers are reported as unhandled even at (120, 120), which is on the item.
TEST_F(QMenusTest, FingerZeroIsAlwaysTakenOtherFingersPassThrough) {
    EXPECT_FALSE(menus.onTouch(0, QTouchType::Down, 5, 5));  // nothing on screen
    menus.selectMenu(screen(0, probe({100, 100, 50, 50})));
    for (QTouchType type : {QTouchType::Down, QTouchType::Move, QTouchType::Up}) {
        EXPECT_TRUE(menus.onTouch(0, type, 5, 5));  // outside every item
        EXPECT_FALSE(menus.onTouch(1, type, 120, 120));
        EXPECT_FALSE(menus.onTouch(3, type, 5, 5));
    }
}

TEST_F(QMenusTest, TapSelectsOnceOnTheUpSlidingOffCancels) {
    auto target = std::make_shared<CountingMsg>();
    auto button = probe({100, 100, 50, 50}, target);
    menus.selectMenu(screen(0, button));
    tick(2);
    // The click is heard after the tap's screen is built, once per selection.
    int taps = 0, selectedAtTap = -1;
    menus.setOnTap([&] {
        ++taps;
        selectedAtTap = target->selected;
    });

    menus.onTouch(0, QTouchType::Down, 110, 110);
    EXPECT_EQ(menus.getSelectedItem(), button.get());
    // Down merely marks the item as pressed; its message is selected by the Up.
    EXPECT_EQ(target->selected, 0);
    menus.onTouch(0, QTouchType::Move, 120, 120);
    menus.onTouch(0, QTouchType::Up, 120, 120);
    EXPECT_EQ(target->selected, 1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(selectedAtTap, 1);
    EXPECT_EQ(menus.getSelectedItem(), nullptr);

    struct Case {
        const char* name;
        std::vector<std::pair<QTouchType, float>> strokes;  // type, x (y is 120)
    };
    // The button spans 100 to 150 both ways, so x = 110 and x = 120 hit it and x = 300 misses. The
    // first case shows that sliding off cancels for good: coming back before the Up does not press
    // the item again.
    const Case cases[] = {
        {"off and back",
         {{QTouchType::Down, 110}, {QTouchType::Move, 300}, {QTouchType::Move, 120}, {QTouchType::Up, 120}}},
        {"lifted elsewhere", {{QTouchType::Down, 110}, {QTouchType::Up, 300}}},
        {"down outside, up on it", {{QTouchType::Down, 300}, {QTouchType::Move, 120}, {QTouchType::Up, 120}}},
    };
    for (const Case& c : cases) {
        // The tap above selected target, which builds no menu, so the button's screen has to be
        // selected again before the strokes.
        menus.selectMenu(screen(0, button));
        tick(2);
        const int before = target->selected;
        for (auto [type, x] : c.strokes) menus.onTouch(0, type, x, 120);
        EXPECT_EQ(target->selected, before) << c.name;
        EXPECT_EQ(taps, 1) << c.name << ": no selection, no click";
    }
}

TEST_F(QMenusTest, PressedItemGrowsWhileHeldAndShrinksAfter) {
    auto button = probe({100, 100, 50, 50}, nullptr);
    button->msg = std::make_shared<CountingMsg>();
    menus.selectMenu(screen(0, button));
    tick(2);
    menus.onTouch(0, QTouchType::Down, 110, 110);
    // Six frames are enough to reach the full amount of 1. Six more after sliding off bring it
    // back to 0, where the entry is removed from the list and not kept with an amount of zero.
    tick(6);
    EXPECT_FLOAT_EQ(menus.getSelectedItems().getAmount(button.get()), 1);
    menus.onTouch(0, QTouchType::Move, 400, 110);  // slid off: shrinks back
    tick(6);
    EXPECT_EQ(menus.getSelectedItems().size(), 0u);
}

// The key is used up by the press: a second onBack returns false unless the screen just selected
// has set a key of its own.
TEST_F(QMenusTest, BackKeySelectsItsMessageOnce) {
    EXPECT_FALSE(menus.onBack());
    auto back = screen(0.2f);
    menus.setBackKey(back);
    EXPECT_TRUE(menus.onBack());
    EXPECT_EQ(back->selected, 1);
    EXPECT_FALSE(menus.onBack());  // the new screen set none

    auto again = screen(0.2f);
    // Sets the next key while the current one is being handled. The old key has to be dropped
    // before its message is selected, or the new one would be lost and the second onBack would
    // return false.
    back->build = [&](QMenus& m) { m.setBackKey(again); };
    menus.setBackKey(back);
    EXPECT_TRUE(menus.onBack());
    EXPECT_TRUE(menus.onBack());
    EXPECT_EQ(again->selected, 1);
}

TEST_F(QMenusTest, SelectingTellsTheMenusOfTheScreenAndNullClearsThePending) {
    struct Log : QMenu::Listener {
        void onMenuChange(const std::shared_ptr<QMenuMsg>& m) override { heard.push_back(m); }
        std::vector<std::shared_ptr<QMenuMsg>> heard;
    } listener;
    auto first = screen(0.5f);
    menus.selectMenu(first);
    // The menu exists only after the selection, so the listener hears of later selections and not
    // of the one that built it.
    first->menu->setListener(&listener);
    auto next = std::make_shared<CountingMsg>();
    // As this message appends nothing, the first screen's menu stays and also hears the null
    // selection below.
    menus.selectMenu(next);  // builds nothing
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], next);
    menus.selectMenu(nullptr);
    EXPECT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(menus.getMenuMsg(), nullptr);
    // The listener is a local object held by plain pointer, while the fixture's menus live on
    // after the test body, so it has to be taken out first.
    first->menu->setListener(nullptr);
}

}  // namespace
