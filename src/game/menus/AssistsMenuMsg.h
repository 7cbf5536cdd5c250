#pragma once

#include <memory>
#include <string>

#include "game/menus/MenuMsg.h"

class QMenuItem;

// The assists screen, opened from the pause menu and the help screen: a
// card a switch, tapped to change it, stored at once. Back returns to the
// screen it was opened from.
class AssistsMenuMsg : public MenuMsg {
public:
    // The switch a tap changes before the screen is drawn again.
    enum class Change { None, Aim, Speed, Novice, SteadyCamera, LeftHanded };

    AssistsMenuMsg(Skyfray& ui, std::shared_ptr<MenuMsg> from, Change change = Change::None)
        : MenuMsg(ui, std::move(from)), m_change(change) {}

    const char* name() const override { return "AssistsMenuMsg"; }
    void onSelected(QMenus& menus) override;

private:
    void applyChange();
    // A card: its name over its state, framed in gold while it helps.
    std::shared_ptr<QMenuItem> card(const std::string& label, const std::string& state, bool on, Change change);

    Change m_change;
};
