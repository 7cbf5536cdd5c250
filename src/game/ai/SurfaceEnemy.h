#pragma once

#include "game/ai/Enemy.h"

class AimArc;

// Drives a ship, a submarine, a vehicle or a gun: moves it along its route
// over the ground or the sea, lands what a ship carries at the shore, dives a
// submarine that the player can see, and aims its first weapon directly or
// with a lob.
class SurfaceEnemy : public Enemy {
public:
    explicit SurfaceEnemy(ShooterObj* obj) : Enemy(obj) {}

    bool isObjOnWay(World& world, Obj* obj) override;
    void doAI(World& world) override;
    void move(World& world) override;
    void onTick(World& world) override;

    // Holds the trigger for `ticks` with the aiming error angleDiff.
    void setShoot(float angleDiff, int ticks);

private:
    // Nothing to shoot at: release the trigger and look again in half a
    // second.
    void holdFire(World& world);
    void aimDirect(float desired, float spread, int reaction);
    void aimWithinArc(const AimArc& arc, float desired, float spread, int reaction);
    void aimLobbed(World& world, const PointF3& target, float spread, int reaction);
    void followSlope(World& world);
    void reachShore(World& world);
    void diveFromPlayer(World& world);
    bool isSubmarine() const;
};
