#pragma once

#include <string>

#include "game/models/Model.h"

// A kind of weapon and of the shot it fires.
class WeaponModel : public Model {
public:
    enum class Trigger { Hit = 0, Proximity = 1 };

    WeaponModel() {
        hitpoints = 0;
        hitWidth = 0;
        hitHeight = 0;
    }

    bool load(World& world, const Color& color) override;
    float airTraction() const override { return m_airTraction; }
    void setAirTraction(float traction) { m_airTraction = traction; }

    // Launch angle (radians) of the high lob that lands dist ahead at dy
    // below the muzzle; 0 when there is none.
    float getShootingAngle(World& world, float dist, float dy) const;
    // How far a shot launched at `angle` travels before it falls below dy.
    float getFlyingDistance(World& world, float angle, float dy) const;
    bool isBallistic() const { return name == "grenade" || name == "artillery_shell"; }
    // Its shots explode (objects/ShotBlast).
    bool isExploding() const { return range > 0; }

    int ammo = -1;
    float speed = 0;
    float acceleration = 0;
    int reloadTicks = 1;
    float range = 0;
    float damage = 0;
    float explosion = 0;
    float maxDist = 0;
    float accuracy = 1;
    std::string shotSoundName;
    std::string hitSoundName;
    Model* shootFireModel = nullptr;
    Model* shootSmokeModel = nullptr;
    SmokeModel* trailSmokeModel = nullptr;
    Trigger trigger = Trigger::Hit;
    float m_airTraction = 0.01f;
};
