#pragma once

#include "game/mission/MissionObjectives.h"

class AirplaneObj;
class WeaponModel;

// The aim assist: each shot of the player's guns is bent by at most a few
// degrees toward the ringed target (a target to destroy) that the nose
// points nearest to, within the guns' reach ahead. Kept in the preferences:
// on by default where the plane is steered by touch or by tilting the
// device, off where keys or a game controller steer.
class AimAssist {
public:
    static constexpr const char* KEY_AIM_ASSIST = "aim_assist";  // 1 on, 0 off, absent: by the controls
    // The most a shot is bent, and how far off the nose a target may lie.
    static constexpr float MAX_BEND = 0.06981317f;  // 4 degrees
    static constexpr float CONE = 0.17453292f;      // 10 degrees

    // The angle to add to a shot of `gun` fired by the player now (positive
    // raises it), or 0 when no target lies in the cone ahead.
    static float bend(AirplaneObj& player, const WeaponModel& gun, const MissionObjectives::ObjSet& targets,
                      float scale);
};
