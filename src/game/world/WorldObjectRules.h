#pragma once

#include "game/sim/ObjectList.h"

class Terrain;

// How the world's object list reads an object: its depth and hide flag from
// its model, and the hit list of the ground block under a hittable one.
class WorldObjectRules : public ObjectList::Rules {
public:
    explicit WorldObjectRules(Terrain& terrain) : m_terrain(terrain) {}

    float depth(Obj& obj) override;
    bool hides(Obj& obj) override;
    void enterHitList(Obj& obj) override;
    void leaveHitList(Obj& obj) override;
    void forgetHitList(Obj& obj) override;
    void release(Obj& obj) override;

private:
    Terrain& m_terrain;
};
