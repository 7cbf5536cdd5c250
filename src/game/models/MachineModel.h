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
};
