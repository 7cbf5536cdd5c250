#pragma once

#include <string>

// What a scripted run (the headless runner) may ask of the application
// without knowing the game: which mission to fly first, and a line of state
// to write out. The application registers itself while it lives.
class QRunControl {
public:
    virtual ~QRunControl() = default;

    // One JSON object, without a line break, describing the running game.
    virtual std::string stateLine(int frame) = 0;

    static QRunControl* active();
    static void setActive(QRunControl* control);

    // The mission the run asks for, as "C-P-M" numbered from 1 (empty: the
    // application's own choice). Set before the application's view exists.
    static std::string& requestedMission();
};
