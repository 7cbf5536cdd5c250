#pragma once

#include <array>
#include <string>

class AirplaneObj;
class QSettings;

// The assists a player may switch on to make flying easier: a slower game,
// a novice plane that cannot stall and levels itself, a camera that keeps
// the horizon level, and the controls on the other side for the left hand
// (the aim assist has its own switch, AimAssist::KEY_AIM_ASSIST). Each is
// kept in the preferences. None changes what a mission asks or how its
// stars are won: the world runs the same ticks, only fewer of them a second,
// and the plane obeys the same flight model.
class Assists {
public:
    static constexpr const char* KEY_GAME_SPEED = "game_speed";  // percent of the normal pace
    static constexpr const char* KEY_NOVICE = "novice";          // 1 on
    static constexpr const char* KEY_STEADY_CAMERA = "steady_camera";
    static constexpr const char* KEY_LEFT_HANDED = "left_handed";
    // The paces a player can choose, the normal one first.
    static constexpr std::array<int, 3> SPEEDS{100, 85, 70};

    // What the player has chosen.
    struct Choice {
        int speed = 100;
        bool novice = false;
        bool steadyCamera = false;
        bool leftHanded = false;
    };
    // A stored pace that is none of SPEEDS reads as the normal pace.
    static Choice read(const QSettings& settings);
    static void write(QSettings& settings, const Choice& choice);
    // The pace after `speed` in the order of SPEEDS, round again.
    static int nextSpeed(int speed);

    // A mission starts: nothing has been used in it yet.
    void startMission(const Choice& choice);
    // The player changed the assists during the mission.
    void setChoice(const Choice& choice) { m_choice = choice; }
    const Choice& choice() const { return m_choice; }

    // The world's ticks for a batch of the shell's: all of them at the
    // normal pace, fewer at a slower one. What is left over carries to the
    // next batch, counted in whole hundredths so that a replay runs the same.
    int worldTicks(int ticks);

    // The left-handed layout: x of a control w wide mirrored between the
    // safe area's left and right edges.
    static float mirrored(float x, float w, float left, float right) { return left + right - x - w; }

    // The roll of the scene: none with the steady camera.
    float sceneRoll(float roll) const { return m_choice.steadyCamera ? 0 : roll; }

    // Novice mode, each tick after the player's steering set the plane's
    // target angle: no input levels the plane, a climb is held to what its
    // airspeed can keep, and a stall never drops its nose. `input` is true
    // while the player steers.
    void fly(AirplaneObj& plane, bool input) const;
    // Below this steering angle (radians) a tilted phone counts as held level.
    static constexpr float LEVEL_TILT = 0.05f;

    // Once a batch: the assists in force now (and the aim assist's state)
    // count as used in this mission.
    void noteUsed(bool aimAssisted);
    // "Assists: aim assist, speed 85 %, steady camera" for what was used in
    // this mission, or "" when none was.
    std::string usedLine() const;

private:
    Choice m_choice;
    // The slowest pace and every switch used so far in the mission.
    Choice m_used;
    bool m_aimUsed = false;
    int m_carry = 0;  // hundredths of a tick
};
