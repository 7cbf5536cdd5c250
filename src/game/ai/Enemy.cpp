#include "game/ai/Enemy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/geometry/QMath.h"
#include "game/ai/AirEnemy.h"
#include "game/ai/SurfaceEnemy.h"
#include "game/ai/TargetIndex.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/GameRandom.h"
#include "game/sim/World.h"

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
    // A gun mounted on a vehicle holds fire while its carrier turns about.
    const bool pull = m_shoot && !m_obj->root().isTurning();
    for (Weapon& weapon : m_obj->weapons) weapon.onTick(world, pull, m_shootAngleDiff);
}

void Enemy::doAI(World& world) {
    if (hasTargetPosition() && !m_obj->parent()) {
        const float x = m_obj->pos().x;
        if (x > x2 || x < x1) onOutsideArea(world);
    }
    m_target = isCarried() ? nullptr : getTarget(world);
}

bool Enemy::isCarried() const {
    // Vehicles riding on a carrier keep still until they are unloaded, and so
    // do the guns mounted on them.
    for (const Obj* obj = m_obj; obj->parent(); obj = obj->parent()) {
        const auto* machine = dynamic_cast<const MachineModel*>(obj->model());
        if (machine && machine->speed != 0) return true;
    }
    return false;
}

void Enemy::onOutsideArea(World& world) {
    const float x = m_obj->pos().x;
    // A machine sets out facing its destination (as a mission places it).
    if (x1 == x2 && m_destinationSide == 0) m_destinationSide = m_obj->targetDirection() < 0 ? -1.0f : 1.0f;
    if (m_obj->isTurning()) return;
    const float back = x > x2 ? -1.0f : 1.0f;
    if (m_obj->targetDirection() == back) return;
    // Facing away from a destination is an arrival only once the machine is
    // past it: one that turned about to fight short of it turns back.
    if (x1 == x2 && back != m_destinationSide) {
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

namespace {

// The nearest qualifying machine so far; among machines at the same distance
// the one listed first among the controllers wins. The starting candidate
// (the player, or none at the reach of the weapon) counts as listed first.
struct NearestTarget {
    ShooterObj* obj = nullptr;
    float dist;
    size_t order = 0;
    bool first = true;

    bool beats(float d, size_t o) const { return d < dist || (d == dist && !first && o < order); }
    void take(ShooterObj* target, float d, size_t o) {
        obj = target;
        dist = d;
        order = o;
        first = false;
    }
};

}  // namespace

ShooterObj* Enemy::findTarget(World& world, int shootType, int type, float maxDist) {
    return findTarget(world, shootType, type, maxDist, world.targetIndex());
}

ShooterObj* Enemy::findTarget(World& world, int shootType, int type, float maxDist, const TargetIndex* index) {
    const PointF3 p = m_obj->pos();
    const bool air = (shootType & Model::ShootTypeAir) != 0;
    NearestTarget best;
    best.dist = maxDist;
    if (type == Model::ModelTypeFriend && air && !isPlayerDead(world)) {
        ShooterObj* player = world.player();
        const float a = distance2d(p, player->pos());
        const float visibility = index ? index->visibility(player->pos()) : getObjHideVisibility(world, player);
        if (a < visibility * maxDist) {
            best.obj = player;
            best.dist = a;
        }
    }
    const bool anyKind = shootType == (Model::ShootTypeAir | Model::ShootTypeSurface);
    auto ofKind = [&](ShooterObj* o) {
        return o->model()->type(type) && (anyKind || o->isAirplane() == air) && !o->parent();
    };
    const bool sided = type == Model::ModelTypeFriend || type == Model::ModelTypeEnemy;
    const std::vector<Enemy*>& enemies = world.enemies();
    if (!index || !sided) {
        // Every controller in list order; only a target in plain view is
        // taken, and the first of equally near machines stays.
        for (Enemy* enemy : enemies) {
            ShooterObj* o = enemy->obj();
            if (!ofKind(o)) continue;
            const float d = distance2d(p, o->m_pos);
            if (d < best.dist && !o->isDead() && getObjHideVisibility(world, o) > 0.9f) best.take(o, d, 0);
        }
        return best.obj;
    }
    auto consider = [&](Enemy* enemy, size_t order, float* visibility) {
        ShooterObj* o = enemy->obj();
        if (!ofKind(o)) return;
        const float d = distance2d(p, o->m_pos);
        if (!best.beats(d, order) || o->isDead()) return;
        if (!visibility) {
            if (getObjHideVisibility(world, o) > 0.9f) best.take(o, d, order);
            return;
        }
        if (*visibility < 0) *visibility = index->visibility(o->pos());
        if (*visibility > 0.9f) best.take(o, d, order);
    };
    for (const bool kindAir : {false, true}) {
        if (!anyKind && kindAir != air) continue;
        const std::vector<TargetIndex::Entry>& list = index->list(type, kindAir);
        // Walk outward from p.x while a machine could still be as near (a
        // hair of slack for the rounding of the distance).
        auto reach = [&] { return best.dist * 1.0001f + 0.01f; };
        auto right = std::lower_bound(list.begin(), list.end(), p.x,
                                      [](const TargetIndex::Entry& e, float x) { return e.x < x; });
        for (auto it = right; it != list.end() && it->x - p.x <= reach(); ++it) {
            consider(it->enemy, it->order, &it->visibility);
        }
        for (auto it = right; it != list.begin() && p.x - (it - 1)->x <= reach(); --it) {
            consider((it - 1)->enemy, (it - 1)->order, &(it - 1)->visibility);
        }
    }
    // Controllers that joined after the index was built.
    for (size_t i = index->size(); i < enemies.size(); ++i) consider(enemies[i], i, nullptr);
    return best.obj;
}

float Enemy::getObjHideVisibility(World& world, Obj* obj) {
    const PointF3 p = obj->pos();
    float visibility = 1;
    for (Obj* o : world.hideObjs()) {
        if (hidesPosition(o, p)) visibility *= 0.5f;
    }
    return visibility;
}

bool Enemy::hidesPosition(Obj* cover, const PointF3& p) {
    const Model* model = cover->model();
    if (!model->type(Model::ModelTypeHide)) return false;
    const float k = cover->scaleX() * 0.5f;
    const PointF3 q = cover->pos();
    return std::fabs(q.x - p.x) < k * model->width() && std::fabs(q.y - p.y) < k * model->height();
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
        // Set down with the carrier's speed, and at least starting to fall:
        // an object at rest skips gravity.
        if (MoveObj* cargo = child->asMoveObj()) {
            cargo->speed = m_obj->speed;
            if (cargo->speed.x == 0 && cargo->speed.y == 0) cargo->speed.y = 0.01f * world.scale();
        }
    }
    // Unloading is no arrival: a target leaves the targets only by being
    // destroyed, rescued or by its group's arrival rule. A carrier that
    // vanishes once unloaded stays, beached, while it is still a target.
    if (m_obj->model()->type(Model::ModelTypeDisappearOnKill) && !world.isMissionTarget(m_obj)) {
        m_obj->setHitpoints(0);
    }
}

float Enemy::normalizedAngle(float angle) const {
    return QMath::normalizedAngle(m_obj->direction() < 0 ? QMath::PI - angle : angle);
}
