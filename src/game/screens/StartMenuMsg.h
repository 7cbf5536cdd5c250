#pragma once

#include "game/screens/MenuMsg.h"

// The splash screen: the maker's logo while the game's content loads, then
// the main menu (in a test build straight to the last mission played, with
// every mission of the campaign opened).
class StartMenuMsg : public MenuMsg {
public:
    // Long enough for the logo to be drawn before the content loads behind
    // it; the main menu then comes as soon as the content is ready, its fade
    // showing the splash a moment more.
    static constexpr float SPLASH_SECS = 0.3f;

    explicit StartMenuMsg(ScreenContext& ui, std::shared_ptr<MenuMsg> from = nullptr) : MenuMsg(ui, std::move(from)) {}

    const char* name() const override { return "StartMenuMsg"; }
    void onSelected(QMenus& menus) override;
    void onChanged(QMenus& menus) override;
};
