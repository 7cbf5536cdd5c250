#pragma once

#include "game/objects/HitObj.h"

struct GroundSurface;
class WeaponModel;

// A projectile: bullet, bomb, rocket, torpedo or shell.
class ShotObj : public HitObj {
public:
    ShotObj() { m_kinds |= KindShot; }

    static ShotObj* create(Model* model, const PointF3& p, const PointF3& s, float a, int ticks);

    void release() override;
    using HitObj::set;
    void set(Model* model, const PointF3& p, const PointF3& s, float a, int ticks);
    bool onTick(World& world) override;
    float damage() override;
    bool canHit(bool asTarget, Obj* targetObj) override;
    bool onHit(World& world, Obj* obj, float power) override;
    void drawModifiers(DrawModifiers& mods) override;

    WeaponModel* weaponModel() const;

    SmokeSource* m_trailSmoke = nullptr;
    float m_closestDist = 0;

private:
    SmokeSource m_trailStorage;

    void applyThrust(float y0);
    // The angle the nose turns to; false when the shot ends in the water,
    // with its result in `finished`.
    bool flightAngle(World& world, float& targetAngle, bool& finished);
    void tickTrail(World& world);
    // True when a proximity shell bursts on this tick.
    bool proximityBurst(World& world);
    void leaveWake(World& world);
    // Pressure puffs, burn mark and debris of an explosive hit.
    void throwHitEffects(World& world, const GroundSurface* surface, float heightAboveGround);
};
