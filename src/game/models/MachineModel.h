#pragma once

#include <string>
#include <vector>

#include "game/models/Model.h"

// A kind of machine that can carry weapons and an AI: ships, vehicles, guns,
// aircraft.
class MachineModel : public Model {
public:
    float getRestAngle() const override { return restAngleValue; }

    std::vector<std::string> weaponModels;  // weapon ids, no duplicates
    int fuel = 0;                           // ticks at full thrust
    float aimDistance = 0;
    float restAngleValue = 0;
    float speed = 0;  // per tick, already in world units
    float shootIntensity = 1;
    // The arc a gun can aim through, in radians in its facing's pitch (0
    // ahead, a right angle straight up, PI behind); unlimited unless
    // aimHigh > aimLow.
    float aimLow = 0;
    float aimHigh = 0;

    bool hasAimLimits() const { return aimHigh > aimLow; }
};
