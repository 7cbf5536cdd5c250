#pragma once

#include "game/models/MachineModel.h"

// An aircraft kind: where wings and propeller sit, and how much ammunition it
// carries compared to its weapons' standard load.
class AirplaneModel : public MachineModel {
public:
    float wingsY = 0.5f;
    float capacity = 1;
    float propelX = 1;
    float propelY = 0.6f;
};
