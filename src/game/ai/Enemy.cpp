#include "game/ai/Enemy.h"

#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/ai/AirEnemy.h"
#include "game/ai/SurfaceEnemy.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/GameRandom.h"
#include "game/world/World.h"

namespace {

float distance2d(const PointF3& a, const PointF3& b) { return QMath::length(a.x - b.x, a.y - b.y); }

bool sameSide(const Obj* a, const Obj* b) {
    return a->model()->type(Model::ModelTypeEnemy) == b->model()->type(Model::ModelTypeEnemy);
}

}  // namespace

std::unique_ptr<Enemy> Enemy::create(ShooterObj* obj) {
    if (obj->isAirplane()) return std::make_unique<AirEnemy>(obj);
    return std::make_unique<SurfaceEnemy>(obj);
}

Enemy::Enemy(ShooterObj* obj) : m_obj(obj), m_model(dynamic_cast<MachineModel*>(obj->model())) {}

float Enemy::shootIntensity() const { return m_model ? m_model->shootIntensity : 1.0f; }

int Enemy::toTicks(float ticks) {
    if (!(ticks > 0)) return 0;
    return ticks >= float(MAX_TICKS) ? MAX_TICKS : static_cast<int>(ticks);
}

int Enemy::delay(World& world) {
    const int fps = world.fps();
    return toTicks((0.5f * random(fps) + 0.5f * fps) / shootIntensity());
}

bool Enemy::isDead() { return m_obj->isDead(); }

void Enemy::onTick(World& world) {
    if (isDead()) {
        m_obj->acc = 0;
        m_target = nullptr;
        return;
    }
    if (m_turnReactTicks > 0) --m_turnReactTicks;
    if (waitTicks > 0) {
        --waitTicks;
        // A burst lasts one reaction time.
        if (waitTicks == 0 && m_target && m_shoot) {
            waitTicks = delay(world);
            m_target = nullptr;
            m_shoot = false;
        }
    }
    move(world);
    doAI(world);
    const bool pull = m_shoot && !m_obj->isTurning();
    for (Weapon& weapon : m_obj->weapons) weapon.onTick(world, pull, m_shootAngleDiff);
}

void Enemy::doAI(World& world) {
    if (hasTargetPosition() && !m_obj->parent()) {
        const float x = m_obj->pos().x;
        if (x > x2 || x < x1) onOutsideArea(world);
    }
    // Vehicles riding on a carrier keep still until they are unloaded.
    const bool carried = m_obj->parent() && m_model && m_model->speed != 0;
    m_target = carried ? nullptr : getTarget(world);
}

void Enemy::onOutsideArea(World& world) {
    if (m_obj->isTurning()) return;
    const float back = m_obj->pos().x > x2 ? -1.0f : 1.0f;
    if (m_obj->targetDirection() == back) return;
    if (x1 == x2) {
        x1 = x2 = -1;
        m_obj->acc = 0;
        world.onTargetReached(m_obj);
    } else {
        m_obj->setTargetDirection(back);
    }
}

ShooterObj* Enemy::getTarget(World& world) {
    if (m_obj->weapons.empty() || !m_model) return nullptr;
    const int opponents = m_model->type(Model::ModelTypeFriend) ? Model::ModelTypeEnemy : Model::ModelTypeFriend;
    return findTarget(world, m_model->shootType, opponents, m_obj->weapons.front().model->maxDist);
}

ShooterObj* Enemy::findTarget(World& world, int shootType, int type, float maxDist) {
    const PointF3 p = m_obj->pos();
    const bool air = (shootType & Model::ShootTypeAir) != 0;
    ShooterObj* best = nullptr;
    float bestDist = maxDist;
    if (type == Model::ModelTypeFriend && air && !isPlayerDead(world)) {
        ShooterObj* player = world.player();
        const float a = distance2d(p, player->pos());
        if (a < getObjHideVisibility(world, player) * maxDist) {
            best = player;
            bestDist = a;
        }
    }
    const bool anyKind = shootType == (Model::ShootTypeAir | Model::ShootTypeSurface);
    // Every controller looks at every other one each tick, so the cheap
    // tests that turn most machines down come first: side, kind, distance.
    for (Enemy* enemy : world.enemies()) {
        ShooterObj* o = enemy->obj();
        if (!o->model()->type(type) || (!anyKind && o->isAirplane() != air) || o->parent()) continue;
        const float d = distance2d(p, o->m_pos);
        // Only a target in plain view is taken.
        if (d < bestDist && !o->isDead() && getObjHideVisibility(world, o) > 0.9f) {
            best = o;
            bestDist = d;
        }
    }
    return best;
}

float Enemy::getObjHideVisibility(World& world, Obj* obj) {
    const PointF3 p = obj->pos();
    float visibility = 1;
    for (Obj* o : world.hideObjs()) {
        const Model* model = o->model();
        if (!model->type(Model::ModelTypeHide)) continue;
        const float k = o->scaleX() * 0.5f;
        const PointF3 q = o->pos();
        if (std::fabs(q.x - p.x) < k * model->width() && std::fabs(q.y - p.y) < k * model->height()) {
            visibility *= 0.5f;
        }
    }
    return visibility;
}

bool Enemy::isPlayerDead(World& world) {
    ShooterObj* player = world.player();
    return !player || player->isDead() || player->acc == 0;
}

bool Enemy::isUnderFire(World& world) {
    if (isPlayerDead(world)) return false;
    ShooterObj* player = world.player();
    const float px = player->pos().x, x = m_obj->pos().x;
    const bool facesUs = (px < x) == (player->direction() > 0);
    return facesUs && std::fabs(px - x) < 600 * world.scale();
}

bool Enemy::isFriendlyOnWay(World& world) {
    for (Enemy* enemy : world.enemies()) {
        ShooterObj* o = enemy->obj();
        if (o == m_target || o == m_obj || o == m_obj->parent()) continue;
        if (sameSide(o, m_obj) && isObjOnWay(world, o)) return true;
    }
    return false;
}

PointF3 Enemy::getTargetSpeed() const { return m_target ? m_target->speed : PointF3::ZERO; }

void Enemy::disembark(World& world) {
    while (!m_obj->children().empty()) {
        Obj* child = m_obj->children().front();
        const PointF3 where = child->pos();
        child->setParent(nullptr);
        child->setPos(where);
    }
    world.removeMissionTarget(m_obj);
    if (m_obj->model()->type(Model::ModelTypeDisappearOnKill)) m_obj->setHitpoints(0);
}

float Enemy::normalizedAngle(float angle) const {
    return QMath::normalizedAngle(m_obj->direction() < 0 ? QMath::PI - angle : angle);
}
