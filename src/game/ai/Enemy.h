#pragma once

#include <memory>

#include "framework/geometry/PointF3.h"

class MachineModel;
class Obj;
class ShooterObj;
class TargetIndex;
class World;

// The controller of one machine other than the player's aircraft, hostile or
// friendly: it moves the machine along its route, picks the nearest visible
// opposing target in reach of its first weapon, aims and decides when to pull
// the trigger of all its weapons. SurfaceEnemy drives ships, vehicles and
// guns; AirEnemy drives aircraft. The world's controller list owns them; a
// controller only refers to its machine and its target.
class Enemy {
public:
    // An AirEnemy for an aircraft, a SurfaceEnemy for anything else.
    static std::unique_ptr<Enemy> create(ShooterObj* obj);

    explicit Enemy(ShooterObj* obj);
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;
    virtual ~Enemy() = default;

    // The family's operations, which each kind of controller may override.
    // Whether obj stands between this machine and its shot.
    virtual bool isObjOnWay(World& world, Obj* obj) = 0;
    virtual void doAI(World& world);
    virtual void move(World& world) = 0;
    // Pause after a burst before the next decision, in ticks.
    virtual int delay(World& world);
    virtual bool isDead();
    virtual void onTick(World& world);
    // The machine has left its route: turn back, or report the destination.
    virtual void onOutsideArea(World& world);

    ShooterObj* obj() const { return m_obj; }
    bool hasTargetPosition() const { return x1 >= 0; }

    ShooterObj* getTarget(World& world);
    // Rides on a moving carrier, itself or the machine it is mounted on.
    bool isCarried() const;
    // Nearest opposing machine of `type` within maxDist that is not hidden;
    // shootType says whether aircraft, surface machines or both count.
    ShooterObj* findTarget(World& world, int shootType, int type, float maxDist);
    // The same search through `index` (the machines sorted by x), or over
    // every controller when there is none: both give the same target.
    ShooterObj* findTarget(World& world, int shootType, int type, float maxDist, const TargetIndex* index);
    // 1, halved for every hiding object that covers obj.
    float getObjHideVisibility(World& world, Obj* obj);
    // Whether the hiding object `cover` covers position p.
    static bool hidesPosition(Obj* cover, const PointF3& p);
    bool isFriendlyOnWay(World& world);
    // The player is heading at this machine from close by.
    bool isUnderFire(World& world);
    // No player, or one that is dead or has no power.
    bool isPlayerDead(World& world);
    PointF3 getTargetSpeed() const;
    // Unloads the carried parts where they are, and stops counting as a
    // mission target.
    void disembark(World& world);
    // An angle measured from +x, as a pitch in the machine's facing.
    float normalizedAngle(float angle) const;

    // Route: patrol between x1 and x2, or head for x1 == x2; -1 = none.
    float x1 = -1;
    float x2 = -1;
    // +1 or -1: the way to a destination when the machine set out; 0 until
    // it is first looked at.
    float m_destinationSide = 0;
    // Countdown to the next decision (reaction time, start delay).
    int waitTicks = 0;
    ShooterObj* m_obj;
    MachineModel* m_model;
    ShooterObj* m_target = nullptr;
    bool m_shoot = false;
    // Reaction countdown before an aircraft turns about; 0 = turn now, -1 =
    // no turn pending (so the first turn waits for a reaction too).
    int m_turnReactTicks = -1;
    float m_shootAngleDiff = 0;

protected:
    float shootIntensity() const;
    // Truncates a tick count, kept within [0, MAX_TICKS] so that a shooting
    // intensity of 0 or an absurd one in a model file means "hardly ever"
    // or "at once" rather than an overflow.
    static int toTicks(float ticks);
    static constexpr int MAX_TICKS = 1 << 30;
};
