#pragma once

#include <string>
#include <vector>

// What the in-game screen and the result screen are opened for.
enum class GameMenuAction { None, End };

// The menu stack as the mission flow uses it. The screens themselves come
// later; until then every selection is only remembered (the name of the last
// screen asked for), so nothing is shown and the flow goes on as if each
// screen had been left at once.
class GameScreens {
public:
    void selectStartMenu() { current = "StartMenuMsg"; }
    void selectHelpMenu() { current = "HelpMenuMsg"; }
    void selectMissionMenu(int, int) { current = "MissionMenuMsg"; }
    void selectGameMenu(GameMenuAction action) {
        current = "GameMenuMsg";
        lastAction = action;
    }

    std::string current;
    GameMenuAction lastAction = GameMenuAction::None;
};
