#include "game/objects/ShooterObj.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/AirplaneModel.h"
#include "game/models/WeaponModel.h"
#include "game/sim/World.h"

namespace {

constexpr float EIGHTH_TURN = 0.7853982f;  // 45 degrees

// The angle between a velocity and the ground line, from 0 (along it) to a
// right angle (straight into it).
float contactAngle(float delta) { return std::fabs(std::remainder(delta, QMath::PI)); }

QObjPool<ShooterObj>& shooterPool() {
    static QObjPool<ShooterObj> objects([] { return std::make_unique<ShooterObj>(); });
    return objects;
}

}  // namespace

Obj* ShooterObj::create(Model* model, const PointF3& p, const PointF3& s, float a) {
    ShooterObj* obj = shooterPool().get();
    obj->set(model, p, s, a);
    return obj;
}

void ShooterObj::release() { shooterPool().put(this); }

void ShooterObj::set(Model* model, const PointF3& p, const PointF3& s, float a) {
    acc = 0;
    fuel = 0;
    hitPower = 1;
    weapons.clear();
    m_hitpoints = 0;
    MoveObj::set(model, p, s, a);
}

bool ShooterObj::onTick(World& world) {
    if (fuel > 0 && !isDead()) fuel = std::max(0.0f, fuel - fuelConsumption());
    return MoveObj::onTick(world);
}

bool ShooterObj::onHit(World& world, Obj* obj, float power) {
    const float full = m_model->hitpoints;
    if (!obj && m_hitpoints > -full) {
        const float scale = world.scale();
        float ga = 0;
        if (!isFloating()) {
            ga = world.groundAngle(static_cast<float>(static_cast<int>(m_pos.x)),
                                   static_cast<float>(static_cast<int>(m_scaleX * m_model->width() * 0.3f)));
        }
        float theta = std::atan2(speed.y, speed.x);
        float delta = ga - theta;
        // Rises from nothing for a contact along the ground to the full speed
        // at 45 degrees...
        float i = (std::fabs(speed.y * std::cos(delta)) + std::fabs(speed.x * std::sin(delta))) / scale * hitPower;
        // ...and a steeper one hits at least as hard: a dive straight into the
        // ground is the hardest contact, not a harmless one.
        if (contactAngle(delta) > EIGHTH_TURN) i = std::max(i, QMath::length(speed.x, speed.y) / scale * hitPower);
        float impact = i * i * groundHitStrength();
        if (impact > 6) m_hitpoints = std::max(-full, m_hitpoints - 0.5f * (impact - 6));
    }
    return HitObj::onHit(world, obj, power);
}

bool ShooterObj::reload(float secs) {
    auto* airplaneModel = dynamic_cast<AirplaneModel*>(m_model);
    float capacity = airplaneModel ? airplaneModel->capacity : 1.0f;
    for (Weapon& weapon : weapons) weapon.ammo = static_cast<int>(capacity * weapon.model->ammo);
    m_hitpoints = std::min(m_hitpoints + 2 * secs, m_model->hitpoints);
    updateSmoke();
    auto* machine = dynamic_cast<MachineModel*>(m_model);
    bool fuelLow = false;
    if (machine && fuel >= 0) {
        fuel = std::min(fuel + 700 * secs, static_cast<float>(machine->fuel));
        fuelLow = fuel < machine->fuel;
    }
    return m_hitpoints < m_model->hitpoints || fuelLow;
}

void ShooterObj::appendWeapons(const std::vector<WeaponModel*>& models) {
    // Pure fighters carry no bombs.
    const bool noExplosives = isAirplane() && !(m_model->shootType & Model::ShootTypeSurface);
    for (WeaponModel* weaponModel : models) {
        if (!weaponModel) continue;
        if (noExplosives && weaponModel->explosion != 0) continue;
        weapons.emplace_back(weaponModel, this);
    }
}
