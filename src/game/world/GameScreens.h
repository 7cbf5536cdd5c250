#pragma once

#include <string>
#include <vector>

class Obj;

// Sound and music as the flow uses them. The audio comes later: these calls
// make no sound yet.
class GameAudio {
public:
    void setEnabled(bool on) { enabled = on; }
    void playMusic(bool) {}
    void startAudio() {}
    void stopAudio() {}
    void adjustSounds() {}
    void playSound(const std::string&, Obj*) {}
    // A sound played once and not kept loaded.
    void playOnce(const std::string&) {}

    bool enabled = true;
};
