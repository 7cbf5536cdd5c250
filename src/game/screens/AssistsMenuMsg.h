#pragma once

#include <memory>
#include <string>

#include "game/screens/MenuMsg.h"

class QMenuItem;

// The assists screen, opened from the pause menu and the help screen: a
// card a switch, tapped to change it, stored at once. Back returns to the
// screen it was opened from.
class AssistsMenuMsg : public MenuMsg {
public:
    // The switch a tap changes before the screen is drawn again.
    enum class Change { None, Aim, Speed, Novice, SteadyCamera, LeftHanded };

    // The screen to go back to is kept apart from the chain of screens each
    // came from: that chain is cut two screens back, and the help screen's
    // own way back (a pause menu that knows it follows the mission start)
    // must stay whole.
    AssistsMenuMsg(ScreenContext& ui, std::shared_ptr<MenuMsg> back, Change change = Change::None)
        : MenuMsg(ui, nullptr), m_back(std::move(back)), m_change(change) {}

    const char* name() const override { return "AssistsMenuMsg"; }
    void onSelected(QMenus& menus) override;

private:
    void applyChange();
    // A card: its name over its state, framed in gold while it helps.
    std::shared_ptr<QMenuItem> card(const std::string& label, const std::string& state, bool on, Change change);

    std::shared_ptr<MenuMsg> m_back;
    Change m_change;
};
