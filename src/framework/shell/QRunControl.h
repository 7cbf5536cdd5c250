#pragma once

#include <string>

// What a scripted run (the headless runner) may ask of the application
// without knowing the game: a line of state to write out. The application
// registers itself while it lives. (The mission a run asks for comes with
// the platform's services.)
class QRunControl {
public:
    virtual ~QRunControl() = default;

    // One JSON object, without a line break, describing the running game.
    virtual std::string stateLine(int frame) = 0;

    static QRunControl* active();
    static void setActive(QRunControl* control);
};
