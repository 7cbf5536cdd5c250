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
    // Menus animate in seconds.
    void onTick(float) {}

    std::string current;
    GameMenuAction lastAction = GameMenuAction::None;
};

// Short notes shown over the game. Until they are drawn they are kept in a
// list, newest last, with the seconds they would stay.
class GameNotes {
public:
    static constexpr float SHORT = 2;
    static constexpr float LONG = 4;

    void show(const std::string& msg, float secs) { messages.push_back({msg, secs}); }
    void clearMessages() { messages.clear(); }
    void onTick(float) {}

    struct Note {
        std::string text;
        float secs;
    };
    std::vector<Note> messages;
};
