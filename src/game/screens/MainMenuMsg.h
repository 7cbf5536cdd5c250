#pragma once

#include <string>

#include "game/screens/MenuMsg.h"

class MainMenuScenery;
class QBitmapMenuItem;
class QMenuItem;
class StartScreen;

// The main menu: the game's name over a sky with planes crossing it, the
// button to the campaign map, the sound switch, the picture setting, the about button, and the
// exit question on the back key.
class MainMenuMsg : public MenuMsg {
public:
    enum class Action { Audio = 0, RenderDetail = 1, None = 3 };

    MainMenuMsg(ScreenContext& ui, Action action, std::shared_ptr<MenuMsg> from = nullptr)
        : MenuMsg(ui, std::move(from)), m_action(action) {}

    const char* name() const override { return "MainMenuMsg"; }
    void onSelected(QMenus& menus) override;

    std::string getVersion();
    const std::shared_ptr<StartScreen>& startScreen() const { return m_startScreen; }

private:
    void showExitQuestion(QMenus& menus);
    // The picture setting's button, beside the sound switch: a tap moves it
    // on to the next choice.
    std::shared_ptr<QMenuItem> renderDetailButton(const QBitmapMenuItem& beside);

    std::shared_ptr<StartScreen> m_startScreen;
    std::shared_ptr<MainMenuScenery> m_scenery;
    Action m_action;
};
