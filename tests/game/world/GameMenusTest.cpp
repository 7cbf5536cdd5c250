// The game's menu stack and notes: ticked with the game, fed the touches
// before the controls, answering the back key, and reported on the state line.
#include <gtest/gtest.h>

#include "framework/menus/QFadeTransform.h"
#include "framework/menus/QStackMenu.h"
#include "framework/menus/QTextMenuItem.h"
#include "game/world/MissionFixtures.h"

// A screen of one menu at (100, 50) with a button at (20, 10), 80 x 40.
struct ProbeScreenMsg : QMenuMsg {
    void onSelected(QMenus& menus) override {
        menus.transform(std::make_shared<QFadeTransform>(), nullptr, 0.25f);
        auto menu = std::make_shared<QStackMenu>(QContext::instance());
        menu->position = {100, 50};
        auto button =
            std::make_shared<QTextMenuItem>(std::make_shared<ProbeTargetMsg>(), "Play", nullptr, Color::white());
        button->position = {20, 10};
        button->size = {80, 40};
        menu->append(button);
        menus.append(menu);
    }
    struct ProbeTargetMsg : QMenuMsg {};
};

class GameMenusTest : public MissionTest {};

TEST_F(GameMenusTest, TheStateLineNamesTheScreenItsTransitionAndItsButtons) {
    ASSERT_TRUE(fly(0));
    game->menus().selectMenu(std::make_shared<ProbeScreenMsg>());
    std::string line = game->stateLine(1);
    EXPECT_NE(line.find("\"menu\":\"ProbeScreenMsg\",\"transition\":true"), std::string::npos) << line;
    EXPECT_NE(line.find("\"items\":[{\"rect\":[120,60,80,40],\"msg\":\"ProbeScreenMsg::ProbeTargetMsg\","
                        "\"text\":\"Play\"}]"),
              std::string::npos)
        << line;
    run(30);  // the game ticks the menus
    line = game->stateLine(2);
    EXPECT_NE(line.find("\"transition\":false"), std::string::npos) << line;
}

TEST_F(GameMenusTest, MenusTakeTheFirstFingerAndTheBackKeyBeforeTheControls) {
    ASSERT_TRUE(fly(0));
    game->menus().selectMenu(std::make_shared<ProbeScreenMsg>());
    // A press far from the button is still the menus'.
    game->onTouch(0, QTouchType::Down, 5, 5);
    EXPECT_LT(game->controls().m_fingerIds[TouchControls::ButtonIdSlow], 0);
    EXPECT_LT(game->controls().fingerStart(0).x, 0);  // no swipe armed
    game->onTouch(0, QTouchType::Up, 5, 5);
    // A second finger reaches the controls.
    game->onTouch(1, QTouchType::Down, 400, 300);
    EXPECT_EQ(game->controls().fingerStart(1).x, 400);

    auto back = std::make_shared<ProbeScreenMsg>();
    game->menus().setBackKey(back);
    EXPECT_TRUE(game->onBack());
    EXPECT_EQ(game->menus().getShownMsg(), back);
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Play);  // not the pause menu
}

TEST_F(GameMenusTest, NotesRunWithTheGameTicks) {
    ASSERT_TRUE(fly(0));
    game->showMessage("Protected target destroyed!", false);
    run(179);
    EXPECT_EQ(game->notes().notes().size(), 1u);
    run(2);
    EXPECT_TRUE(game->notes().notes().empty());
}
