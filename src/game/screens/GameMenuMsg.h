#pragma once

#include "game/screens/MenuMsg.h"

class MethodMenuMsg;
class QMenuItem;

// One screen for three moments of a mission, over a dimmed picture of it:
// the pre-flight menu (after the mission start), the pause menu and the
// result screen. Buttons lead to the map, restart, the next mission or back
// into the flight; a status panel shows the brief, the star objectives and
// the outcome.
class GameMenuMsg : public MenuMsg {
public:
    enum class Action {
        Audio = 0,  // toggle sound and rebuild
        End = 1,    // the mission has ended
        None = 2,   // plain pause
    };

    explicit GameMenuMsg(ScreenContext& ui, Action action = Action::None, std::shared_ptr<MenuMsg> from = nullptr)
        : MenuMsg(ui, std::move(from)), m_action(action) {}

    const char* name() const override { return "GameMenuMsg"; }
    void onSelected(QMenus& menus) override;
    void onChanged(QMenus& menus) override;

    // The message behind every mission pin and restart button: a loading
    // screen fades in, then the mission starts.
    static std::shared_ptr<MethodMenuMsg> createRestartMenuMsg(ScreenContext& ui, int campaignId, int missionId);

    // The note shown once when the campaign page status b has risen.
    static const char* noteText(int b);

    Action action() const { return m_action; }

private:
    // The result note, when the campaign page status has risen since the
    // mission was loaded and this screen is not the acknowledgement itself.
    std::shared_ptr<QMenuItem> resultNote();
    // The button to the assists screen, across from the side column at x.
    std::shared_ptr<QMenuItem> assistsButton(int sideX, int y);
    // The mission the next button starts, or -1 when there is none to offer.
    int nextMission();

    Action m_action;
};
