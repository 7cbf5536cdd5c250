#include "game/ai/SurfaceEnemy.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/ai/AimArc.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/ShooterObj.h"
#include "game/sim/World.h"

namespace {

constexpr float MAX_TURN_PER_TICK = 0.034906585f;  // 2 degrees
constexpr float BASE_SPREAD = 0.06981317f;         // 4 degrees

}  // namespace

void SurfaceEnemy::setShoot(float angleDiff, int ticks) {
    m_shootAngleDiff = angleDiff;
    m_shoot = true;
    waitTicks = ticks;
}

void SurfaceEnemy::onTick(World& world) {
    if (!m_obj->isDead()) Enemy::onTick(world);
}

void SurfaceEnemy::move(World& world) {
    if (!hasTargetPosition() || m_obj->parent() || !m_model || m_model->speed == 0) return;
    // The mission's throttle scales the cruise speed.
    const float speed = m_model->speed * 0.5f * m_obj->acc;
    m_obj->speed.x = m_obj->direction() < 0 ? -speed : speed;
    if (waitTicks != 0) return;
    if (!m_model->type(Model::ModelTypeStanding)) followSlope(world);
    if (m_model->type(Model::ModelTypeFloating)) {
        reachShore(world);
        if (isSubmarine()) diveFromPlayer(world);
    }
}

void SurfaceEnemy::followSlope(World& world) {
    // The same sign as the ground contact gives, so that a moving vehicle
    // sits on a slope exactly as a standing one settles: nose down going
    // downhill whichever way it faces.
    const float slope = world.groundAngle(m_obj->pos().x, static_cast<float>(m_model->width() / 2));
    m_obj->setAngle(m_obj->direction() < 0 ? slope : -slope);
}

void SurfaceEnemy::reachShore(World& world) {
    const PointF3 p = m_obj->pos();
    // The keel is within 10 x scale of the sea bed.
    if (world.groundHeight(p.x) < p.y + m_model->baseHeight + 10 * world.scale()) {
        // The shore is where its route ends: it arrives there, as a convoy
        // arrives at its destination, before it unloads.
        x1 = x2 = -1;
        world.onTargetReached(m_obj);
        disembark(world);
    }
}

bool SurfaceEnemy::isSubmarine() const {
    return !m_obj->weapons.empty() && m_obj->weapons.front().model->name == "torpedo";
}

void SurfaceEnemy::diveFromPlayer(World& world) {
    ShooterObj* player = world.player();
    if (!player) return;
    const PointF3 p = m_obj->pos(), q = player->pos();
    if (std::fabs(p.x - q.x) >= 800 * world.scale() || world.visibility(p.x, p.y, q.x, q.y) <= 0.5f) return;
    m_obj->speed.y += 1.6f * world.scale();
    Model* bubbles = world.model("water_bubbles");
    if (!bubbles) return;
    FragmentObj* bubble = FragmentObj::create(bubbles, PointF3(p.x, 0, p.z), PointF3::ZERO, 0, 10);
    bubble->ticks = 3 * world.fps();
    bubble->totalTicks = bubble->ticks;
    bubble->setDirection(random(2) == 0 ? 1.0f : -1.0f);
    world.appendObj(bubble);
}

void SurfaceEnemy::holdFire(World& world) {
    if (waitTicks != 0) return;
    m_shoot = false;
    waitTicks = world.fps() / 2;
}

void SurfaceEnemy::doAI(World& world) {
    Enemy::doAI(world);
    if (m_obj->weapons.empty() || !m_target || m_target->isDead()) {
        holdFire(world);
        return;
    }
    const WeaponModel* weapon = m_obj->weapons.front().model;
    const float scale = world.scale();
    const int fps = world.fps();
    const PointF3 p = m_obj->pos(), t = m_target->pos();
    const float range = weapon->maxDist;
    const bool ballistic = weapon->isBallistic();
    // Aircraft are sighted from a little above the machine, over the bumps
    // right in front of it. (Below it, a gun standing on land would start
    // its line of sight under the ground and never see an aircraft.)
    const float sightY = m_target->isAirplane() ? p.y - 10 * scale : p.y;
    if (!ballistic && world.visibility(p.x, sightY, t.x, t.y) < 0.3f) {
        holdFire(world);
        return;
    }
    // Lead the target by its speed over the shot's flight time, give or take.
    const float lead = std::fabs(t.y - p.y) / 800 / scale * fps * (random(100) + 50) / 100;
    const PointF3 aim = t.added(getTargetSpeed().multiplied(lead));
    const PointF3 delta = p.substracted(aim);
    const float dist = delta.dist();
    if (dist > range) {
        holdFire(world);
        return;
    }
    // Nearer targets are answered faster.
    const int reaction = static_cast<int>((1 - 0.5f * dist / range) * (0.5f * random(fps) + 0.3f * fps));
    const float spread = BASE_SPREAD / weapon->accuracy;
    if (ballistic) {
        aimLobbed(world, t, spread, reaction);
    } else {
        aimDirect(normalizedAngle(std::atan2(delta.x, delta.y) + QMath::PI / 2), spread, reaction);
    }
}

void SurfaceEnemy::aimDirect(float desired, float spread, int reaction) {
    if (m_model && m_model->hasAimLimits()) {
        aimWithinArc(AimArc(m_model->aimLow, m_model->aimHigh), desired, spread, reaction);
        return;
    }
    // The last step lands on the desired angle exactly, so that an aligned
    // barrel compares equal however the steps have rounded.
    const float current = m_obj->angle();
    const float turn = desired - current;
    m_obj->setAngle(std::fabs(turn) <= MAX_TURN_PER_TICK
                        ? desired
                        : current + std::clamp(turn, -MAX_TURN_PER_TICK, MAX_TURN_PER_TICK));
    // Fire only once the barrel has arrived.
    if (waitTicks == 0 && m_obj->m_angle == desired && !m_shoot) {
        setShoot(spread * (random(2000) - 1000) / 1000, reaction);
    }
}

void SurfaceEnemy::aimWithinArc(const AimArc& arc, float desired, float spread, int reaction) {
    // A target outside the arc is followed to its edge, but not fired at.
    const float goal = arc.limited(arc.fromMiddle(desired));
    const float current = arc.limited(arc.fromMiddle(m_obj->angle()));
    const float turn = goal - current;
    const float next =
        std::fabs(turn) <= MAX_TURN_PER_TICK ? goal : current + std::clamp(turn, -MAX_TURN_PER_TICK, MAX_TURN_PER_TICK);
    m_obj->setAngle(arc.toAngle(next));
    if (waitTicks == 0 && next == goal && arc.contains(desired) && !m_shoot) {
        setShoot(spread * (random(2000) - 1000) / 1000, reaction);
    }
}

void SurfaceEnemy::aimLobbed(World& world, const PointF3& target, float spread, int reaction) {
    const PointF3 p = m_obj->pos();
    const bool ahead = (target.x - p.x > 0) == (m_obj->direction() > 0);
    const float lob =
        ahead ? m_obj->weapons.front().model->getShootingAngle(world, std::fabs(target.x - p.x), target.y - p.y) : 0;
    if (lob <= 0) {
        // Behind, or out of the lob's reach: look again in a quarter second.
        if (waitTicks == 0) waitTicks = world.fps() / 4;
        return;
    }
    const float elevation = normalizedAngle(lob);
    const float carrier = m_obj->parent() ? m_obj->parent()->angle() : 0;
    // Turned into the facing's pitch a second time, which brings a lob to
    // the left back to its elevation ahead.
    const float aimed = normalizedAngle(elevation + carrier);
    if (m_model && m_model->hasAimLimits() && !AimArc(m_model->aimLow, m_model->aimHigh).contains(aimed)) {
        // A lob steeper or flatter than the barrel can take.
        if (waitTicks == 0) waitTicks = world.fps() / 4;
        return;
    }
    if (waitTicks == 0 && !m_shoot) setShoot(spread * (random(2000) - 1000) / 1000, reaction);
    m_obj->setAngle(aimed);
}

bool SurfaceEnemy::isObjOnWay(World& world, Obj* obj) {
    const PointF3 p = m_obj->pos(), o = obj->pos();
    if (o.y > p.y || !obj->canHit(true, nullptr) || p.y - o.y > 100 * world.scale()) return false;
    return std::fabs(o.x - p.x) < 2 * obj->model()->hitWidth;
}
