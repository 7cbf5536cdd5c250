#pragma once

#include "game/ai/Enemy.h"

class AirplaneObj;

// Flies an aircraft with the player's own controls (thrust, pitch target,
// depth drift, turning about): holds the target's height or a safe height
// over the terrain, turns about after a short reaction, weaves once the
// player has been seen attacking, and fires at a lined-up air target or
// bombs a ground target that is about to pass underneath.
class AirEnemy : public Enemy {
public:
    explicit AirEnemy(ShooterObj* obj);

    bool isObjOnWay(World& world, Obj* obj) override;
    void doAI(World& world) override;
    void move(World& world) override;
    int delay(World& world) override;
    bool isDead() override;
    void onOutsideArea(World& world) override;

    // Desired flight-path angle toward the target or the cruise height
    // (positive = below, in the facing convention); also orders a turn
    // about once the reaction has run out.
    float calculateTargetAngle(World& world);

    AirplaneObj* m_airplane;
    // Set once the player has been seen attacking: weave for good.
    bool m_avoidFire = false;
    float m_targetZ = 0;
    float m_targetAngle = 0;

private:
    void decideToFire(World& world);
    void turnAboutToward(World& world, float tx);
};
