#pragma once

#include <vector>

#include "game/objects/HitObj.h"
#include "game/objects/Weapon.h"

// A machine: weapons, thrust, fuel, and damage from hard ground contact.
class ShooterObj : public HitObj {
public:
    ShooterObj() { m_kinds |= KindShooter; }

    static Obj* create(Model* model, const PointF3& p, const PointF3& s, float a);

    void release() override;
    using HitObj::set;
    bool onTick(World& world) override;
    bool onHit(World& world, Obj* obj, float power) override;
    void draw(QPainter& painter, float x, float y) override;
    void set(Model* model, const PointF3& p, const PointF3& s, float a) override;
    // Added by this class.
    virtual float fuelConsumption() { return 1; }
    virtual float groundHitStrength() { return 1; }

    // Rearms, repairs and refuels for secs seconds; true while anything is
    // still below full.
    bool reload(float secs);
    void appendWeapons(const std::vector<WeaponModel*>& models);

    std::vector<Weapon> weapons;
    float acc = 0;
    float fuel = 0;
    float hitPower = 1;
};
