#pragma once

#include "game/objects/MoveObj.h"

// Debris, smoke puffs, splashes, flashes and trails: short-lived, fading out
// over their life while they scale from a start to an end scale.
class FragmentObj : public MoveObj {
public:
    FragmentObj() { m_kinds |= KindFragment; }

    static FragmentObj* create(Model* model, const PointF3& p, const PointF3& s, float a, float scale);

    void release() override;
    using MoveObj::set;
    void set(Model* model, const PointF3& p, const PointF3& s, float a, float scale);
    bool onTick(World& world) override;
    void drawModifiers(DrawModifiers& mods) override;

    int totalTicks = 0;
    float startScale = 0;
    float endScale = 0;
};
