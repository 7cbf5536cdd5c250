#pragma once

class ShooterObj;
class WeaponModel;
class World;

// One weapon of a machine: ammunition and reload countdown.
class Weapon {
public:
    Weapon(WeaponModel* model, ShooterObj* obj);

    // Counts the reload down, and fires when shoot is held and ammunition is
    // left. shootAngleDiff is added to the carrier's angle.
    void onTick(World& world, bool shoot, float shootAngleDiff);

    ShooterObj* m_object;
    WeaponModel* model;
    int ammo;
    int ticks = 0;
};
