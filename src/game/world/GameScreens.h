#pragma once

#include <string>
#include <vector>

class Obj;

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

// Sound and music as the flow uses them. The audio comes later: these calls
// make no sound yet.
class GameAudio {
public:
    void setEnabled(bool on) { enabled = on; }
    void playMusic(bool) {}
    void startAudio() {}
    void adjustSounds() {}
    void playSound(const std::string&, Obj*) {}
    // A sound played once and not kept loaded.
    void playOnce(const std::string&) {}

    bool enabled = true;
};
