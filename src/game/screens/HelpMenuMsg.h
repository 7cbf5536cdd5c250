#pragma once

#include "game/screens/MenuMsg.h"

class QMenu;

// The help screen: what the mission asks and how the plane is flown, and the
// choice between tilt ("Rotate") and joystick control, stored at once.
class HelpMenuMsg : public MenuMsg {
public:
    enum class ControlButton { Rotate = 0, Joystick = 1, None = 2 };

    HelpMenuMsg(ScreenContext& ui, ControlButton controlButton, std::shared_ptr<MenuMsg> from)
        : MenuMsg(ui, std::move(from)), m_controlButton(controlButton) {}

    const char* name() const override { return "HelpMenuMsg"; }
    void onSelected(QMenus& menus) override;

private:
    // The box of one control mode; only the mode not chosen can be tapped.
    std::shared_ptr<QMenu> controlBox(bool joystick, bool chosen);

    ControlButton m_controlButton;
};
