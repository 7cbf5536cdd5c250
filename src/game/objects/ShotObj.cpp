/*
 * Flies a shot from launch to burst. Each tick applies gravity and thrust, picks the angle the
 * nose should turn to, feeds the trail and checks the fuses before the base class moves the shot.
 * Reaching the ground or water, or hitting an object, leads to onHit, which hands the blast to
 * shotBlast::explode and adds debris and marks. Hit points below 0 mark a shot that has exploded,
 * and both sides test this so that it bursts once.
 */
#include "game/objects/ShotObj.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/SmokeModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ShooterObj.h"
#include "game/objects/ShotBlast.h"
#include "game/objects/TerrainAccess.h"
#include "game/sim/World.h"

namespace {

QObjPool<ShotObj>& shotPool() {
    static QObjPool<ShotObj> objects([] { return std::make_unique<ShotObj>(); });
    return objects;
}

constexpr float FIVE_DEGREES = 0.08726646f;

}  // namespace

ShotObj* ShotObj::create(Model* model, const PointF3& p, const PointF3& s, float a, int ticks) {
    ShotObj* obj = shotPool().get();
    obj->set(model, p, s, a, ticks);
    return obj;
}

void ShotObj::release() { shotPool().put(this); }

// Unchecked, so although create takes a plain Model, it must be given a WeaponModel.
WeaponModel* ShotObj::weaponModel() const { return static_cast<WeaponModel*>(m_model); }

// The base set runs first because weaponModel() reads the model it stores, and the life is written
// afterwards so that the base reset cannot clear it. A closest distance of 0 means none has been
// measured yet.
void ShotObj::set(Model* model, const PointF3& p, const PointF3& s, float a, int lifeTicks) {
    HitObj::set(model, p, s, a);
    ticks = lifeTicks;
    m_closestDist = 0;
    m_trailSmoke = nullptr;
    if (SmokeModel* trail = weaponModel()->trailSmokeModel) {
        m_trailStorage = SmokeSource(trail, this);
        m_trailStorage.setAmount(1);
        m_trailSmoke = &m_trailStorage;
    }
}

bool ShotObj::onTick(World& world) {
    if (m_parent) return false;
    WeaponModel& weapon = *weaponModel();
    // Taken before gravity acts, so thrust depends on where the shot began the tick.
    const float y0 = m_pos.y;
    doGravity(weapon.gravity * world.scale() * FPS_MUL);
    applyThrust(y0);

    float targetAngle = 0;
    bool finished = false;
    if (!flightAngle(world, targetAngle, finished)) return finished;
    if (targetAngle != m_angle) {
        // Dividing by the frame rate keeps the turning speed the same per second: at 50 fps the
        // nose moves by at most about 0.007 radians a tick.
        const float maxTurn = 0.34906584f / world.fps();
        m_angle += std::clamp(targetAngle - m_angle, -maxTurn, maxTurn);
    }

    // These end at half their life, before either fuse is checked, and so without a burst.
    if (ticks <= weapon.ticks / 2 && weapon.name.rfind("para", 0) == 0) return true;
    tickTrail(world);
    // A time fuse: every explosive shot bursts when its life runs out.
    if (!proximityBurst(world) && ticks == 1 && weapon.isExploding()) shotBlast::explode(weapon, *this, world);
    return MoveObj::onTick(world);
}

void ShotObj::applyThrust(float y0) {
    const WeaponModel& weapon = *weaponModel();
    const bool floating = weapon.type(Model::ModelTypeFloating);
    // A torpedo drops without thrust until it reaches the water.
    if (weapon.acceleration <= 0 || (floating && y0 <= -weapon.zeroHeight)) return;
    // A floating shot is pushed slightly above its nose line, which gives it some lift while it
    // runs level.
    const float phi = m_angle + (floating ? FIVE_DEGREES : 0);
    speed.x += weapon.acceleration * std::cos(phi) * direction();
    speed.y -= weapon.acceleration * std::sin(phi);
}

// True means the shot flies on and targetAngle is set. False means onHit has been called and
// finished holds its answer, so the caller must end the tick there. Heights above the water are
// negative: with a zeroHeight of 5, a shot at -8 is still in the air and one at -4 has reached the
// surface.
bool ShotObj::flightAngle(World& world, float& targetAngle, bool& finished) {
    const WeaponModel& weapon = *weaponModel();
    if (m_pos.y <= -weapon.zeroHeight) {
        // The nose follows the flight path, unless the kind keeps its angle.
        targetAngle = weapon.type(Model::ModelTypeStanding)
                          ? m_angle
                          : QMath::normalizedAngle(-std::atan2(speed.y, std::fabs(speed.x)));
        return true;
    }
    // Shots stop at the water surface; only floating ones run on in it.
    if (!weapon.type(Model::ModelTypeFloating)) {
        finished = onHit(world, nullptr, 1);
        return false;
    }
    if (weapon.name == "torpedo") {
        // Too steep an entry, or no water depth under it, sets it off.
        const float depthGround = world.groundHeight(static_cast<float>(static_cast<int>(m_pos.x)));
        if (speed.y >= 2.5f * world.scale() || depthGround <= 0) {
            finished = onHit(world, nullptr, 1);
            return false;
        }
        leaveWake(world);
    }
    targetAngle = FIVE_DEGREES;
    return true;
}

// Counts down as tickSmoke does, but also gives each puff the angle and facing of the shot.
void ShotObj::tickTrail(World& world) {
    if (!m_trailSmoke || m_trailSmoke->m_amount <= 0) return;
    if (m_trailSmoke->m_smokeTicks > 0) {
        --m_trailSmoke->m_smokeTicks;
    } else if (Obj* puff = m_trailSmoke->createObj(world)) {
        puff->m_angle = m_angle;
        puff->setDirection(direction());
    }
}

// Bursts on the first tick the distance grows again. With a range of 40 the fuse wakes below 60,
// and distances of 50, 45, 47 store the first two and burst at the third.
bool ShotObj::proximityBurst(World& world) {
    WeaponModel& weapon = *weaponModel();
    if (weapon.trigger != WeaponModel::Trigger::Proximity) return false;
    ShooterObj* player = world.player();
    if (!player) return false;
    const PointF3 target = player->pos();
    const PointF3 here = pos();
    const float d = QMath::length(target.x - here.x, target.y - here.y);
    if (d >= 1.5f * weapon.range) return false;
    if (m_closestDist == 0 || m_closestDist > d) {
        m_closestDist = d;
        return false;
    }
    if (d <= m_closestDist) return false;
    // Moving away from the player again: burst now.
    ticks = 1;
    if (weapon.isExploding()) shotBlast::explode(weapon, *this, world);
    // True keeps onTick from trying its time fuse, whose test for ticks == 1 would now pass as
    // well.
    return true;
}

void ShotObj::leaveWake(World& world) {
    const float scale = world.scale();
    const float x = m_pos.x;
    // Leaves one wave for each 50 reference pixels crossed: at scale 1, a step from 98 to 101
    // passes from cell 1 to cell 2 and makes one, while 90 to 93 does not.
    if (static_cast<int>(x / scale / 50) == static_cast<int>((x + speed.x) / scale / 50)) return;
    Model* wave = world.model("water_wave");
    if (!wave) return;
    FragmentObj* wake = FragmentObj::create(wave, PointF3(x, 0, m_pos.z), PointF3::ZERO, 0, 7);
    wake->ticks = 4 * world.fps();
    wake->totalTicks = wake->ticks;
    wake->setDirection(direction());
    wake->setScale(0.6f);
    world.appendObj(wake);
}

float ShotObj::damage() {
    const WeaponModel& weapon = *weaponModel();
    // For an unpowered weapon with 100 ticks and a damage of 10, a shot with 25 ticks left does 5.
    float d = weapon.damage;
    // Unpowered shots lose force over the second half of their life.
    if (weapon.acceleration == 0 && ticks < weapon.ticks / 2) d *= ticks * 2.0f / weapon.ticks;
    if (weapon.name == "torpedo" && m_pos.y + weapon.baseHeight < 0) return 0.2f * d;
    return d;
}

bool ShotObj::canHit(bool asTarget, Obj* targetObj) {
    const WeaponModel& weapon = *weaponModel();
    if (targetObj) {
        if (isDead()) return false;
        // Bombs fall through aircraft.
        if (weapon.explosion > 0 && weapon.speed == 0 && targetObj->isAirplane()) return false;
    }
    // Without a target, being dead does not matter: the shot may touch things, but can itself be
    // hit only if it has a width.
    return !asTarget || weapon.hitWidth > 0;
}

// The shot is finished after any contact. explode marks it before the blast reaches its
// neighbours, so two shots within reach of each other cannot set each other off without end.
bool ShotObj::onHit(World& world, Obj* obj, float power) {
    if (m_hitpoints < 0) return true;  // already exploded
    HitObj::onHit(world, obj, power);
    WeaponModel& weapon = *weaponModel();
    const int xi = static_cast<int>(m_pos.x);
    // The gap from the shot's underside down to the ground, positive in the air: ground at 0,
    // position -30 and baseHeight 5 give 25.
    const float h = world.groundHeight(static_cast<float>(xi)) - m_pos.y - weapon.baseHeight;
    const GroundSurface* surface = terrain::surfaceUnder(world, xi);
    if (!obj) {
        createFragment(world, terrain::hitFragment(world, surface), 3, 0);
        // Less dust the higher above the ground.
        blow(world, world.model("dust"), (weapon.explosion + h / (-3 * world.scale())) / 20,
             PointF3(m_pos.x, m_pos.y + h, m_pos.z + 0.2f));
    }
    if (!shotBlast::explode(weapon, *this, world)) world.playSound("hit", this);
    if (weapon.explosion > 0) throwHitEffects(world, surface, h);
    return true;
}

void ShotObj::throwHitEffects(World& world, const GroundSurface* surface, float h) {
    const WeaponModel& weapon = *weaponModel();
    const float scale = world.scale();
    const int fps = world.fps();
    if (Model* pressure = world.model("pressure")) {
        for (int i = 0; i < weapon.explosion; ++i) {
            float beta = (random(1000) - 500) * QMath::PI / 500;
            float v = (random(2000) / 1000.0f + 1.5f) * scale;
            FragmentObj* puff = FragmentObj::create(
                pressure, m_pos, PointF3(-std::cos(beta) * v, std::sin(beta) * v, 0), beta + QMath::PI / 2, 6);
            int life = static_cast<int>((random(100) + 50) * 2 * fps * 0.002f);
            puff->ticks = life;
            puff->totalTicks = life;
            world.appendObj(puff);
        }
    }
    // The burn shrinks with height: at scale 1 an explosion of 4 gives 0.4 on the ground, 0.2 at a
    // gap of 5 and nothing from 10 up. The clamp stops a negative gap from enlarging it.
    const float d = weapon.explosion * (1 - std::max(0.0f, h * weapon.explosion / (40 * scale))) * 0.1f;
    if (d <= 0.1f) return;
    Model* burn = world.model("burn");
    if (!burn) return;
    Obj* mark = Obj::create(burn, PointF3(m_pos.x, m_pos.y + h, m_pos.z), 0);
    mark->setScale(d);
    // Chosen before the angle, because its sign decides the sign of the span passed to
    // groundAngle.
    float facing = random(2) == 0 ? 1.0f : -1.0f;
    mark->setDirection(facing);
    mark->setAngle(world.groundAngle(static_cast<float>(static_cast<int>(m_pos.x)),
                                     static_cast<float>(static_cast<int>(40 * d * scale * facing))));
    world.appendObj(mark);
    createFragment(world, terrain::hitFragment(world, surface), 5 * d, mark->angle());
}

// The fade starts without a jump: of 100 ticks, 25 left still gives full alpha and 10 left gives
// 0.4.
void ShotObj::drawModifiers(DrawModifiers& mods) {
    const WeaponModel& weapon = *weaponModel();
    // Non-explosive shots fade out over the last quarter of their life.
    if (ticks < 0.25f * weapon.ticks && weapon.explosion == 0) mods.alpha *= ticks * 4.0f / weapon.ticks;
    Obj::drawModifiers(mods);
}
