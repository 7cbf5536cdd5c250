#pragma once

#include <cstdint>
#include <memory>

#include "game/sim/World.h"
#include "game/terrain/SurfaceModels.h"

class Enemy;

// The world as a mission load fills it: the World every object sees, the
// surface models of the ground, and the two things only a load does, handing
// the world a controller and drawing from its deterministic generator.
class MissionWorld : public World, public SurfaceModels {
public:
    // The world owns its AI controllers; they act in the order they were
    // added.
    virtual Enemy* addEnemy(std::unique_ptr<Enemy> enemy) = 0;
    // The generator that scatters decoration, seeded by the mission's
    // numbers so that a mission always looks the same.
    virtual int64_t pseudoRandom() = 0;
};
