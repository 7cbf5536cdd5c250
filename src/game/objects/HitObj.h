#pragma once

#include "game/objects/MoveObj.h"

// An object with hitpoints: armour, debris in proportion to the damage,
// smoke that thickens as it burns, a kill sound and a blast when it dies.
class HitObj : public MoveObj {
public:
    HitObj() { m_kinds |= KindHit; }

    static Obj* create(Model* model, const PointF3& p, const PointF3& s, float a);

    void release() override;
    using MoveObj::set;
    void setModel(Model* model) override;
    void updateSmoke() override;
    bool onTick(World& world) override;
    bool isDead() override;
    bool onHit(World& world, Obj* obj, float power) override;
    void set(Model* model, const PointF3& p, const PointF3& s, float a) override;
    void onPositionUpdate(World& world) override;
    // Added by this class.
    virtual void takeDamage(World& world, Obj* obj, float power);

    float hitpoints() const { return m_hitpoints; }
    void setHitpoints(float hp);
    void createFragment(World& world, Model* fragmentModel, float amount, float baseAngle);

    float m_hitpoints = 0;
};
