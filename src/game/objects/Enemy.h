#pragma once

class MachineModel;
class ShooterObj;
class World;

// The controller of a machine that is not the player's: its route, its
// start delay and its trigger. This is the common part that the mission
// flow relies on (route ends and arrival); choosing targets, aiming and the
// surface and air manoeuvres belong to the kinds of controller.
class Enemy {
public:
    explicit Enemy(ShooterObj* obj);
    virtual ~Enemy() = default;

    // The controller for obj; the world's list owns it.
    static Enemy* create(ShooterObj* obj);

    virtual bool isDead();
    virtual void onTick(World& world);
    virtual void onOutsideArea(World& world);
    virtual void move(World&) {}
    virtual void doAI(World& world);

    ShooterObj* obj() const { return m_obj; }
    bool hasTargetPosition() const { return x1 >= 0; }
    void setDirection(float direction);

    float x1 = -1;
    float x2 = -1;
    int waitTicks = 0;

protected:
    ShooterObj* m_obj;
    MachineModel* m_model;
    bool m_shoot = false;
    float m_shootAngleDiff = 0;
};
