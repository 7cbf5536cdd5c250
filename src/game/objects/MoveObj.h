#pragma once

#include <vector>

#include "game/objects/Obj.h"

struct GroundSurface;

// An object with a velocity and the physics of the side view: gravity,
// ground contact with bounce, water with buoyancy and drag, splashes and
// collisions with other objects.
class MoveObj : public Obj {
public:
    // Placed this far above the ground after a contact.
    static constexpr float GROUND_GAP = 0.001f;

    MoveObj() { m_kinds |= KindMove; }

    static Obj* create(Model* model, const PointF3& p, const PointF3& s, float a);

    void release() override;
    using Obj::set;
    float traction() override;
    bool onTick(World& world) override;
    bool onHit(World& world, Obj* obj, float power) override;
    float groundHitWidth(World&) override { return 0; }
    // Added by this class, for moving objects to override.
    virtual void set(Model* model, const PointF3& p, const PointF3& s, float a);
    virtual void onPositionUpdate(World&) {}
    // The share of the speed along the ground kept per contact on a surface
    // of the given traction: all of the surface's grip for anything that
    // slides.
    virtual float alongGroundTraction(float surfaceTraction) { return surfaceTraction; }

    void doGravity(float gravity);
    void makeSplash(const GroundSurface* surface, World& world, float hitSpeed);
    std::vector<Obj*>& loadedObjs() { return m_loadedObjs; }

    PointF3 speed;
    // The hit list of the ground block this object is registered in.
    std::vector<HitObj*>* hitBlock = nullptr;
    std::vector<Obj*> m_loadedObjs;

protected:
    bool applyGroundContact(World& world, float& groundY);
    void applyGravity(World& world, float groundY);
    void applyWater(World& world);
    bool applyCollision(World& world);
    void animateWheels(World& world);
};
