/*
 * Steers a machine along its route and works its weapons, once a tick while it lives. The route is
 * the span x1 to x2: equal ends mean a destination, a negative x1 none.
 */
#include "game/objects/Enemy.h"

#include "game/models/MachineModel.h"
#include "game/objects/ShooterObj.h"
#include "game/objects/World.h"

Enemy::Enemy(ShooterObj* obj) : m_obj(obj), m_model(dynamic_cast<MachineModel*>(obj->model())) {}

Enemy* Enemy::create(ShooterObj* obj) { return new Enemy(obj); }

bool Enemy::isDead() { return m_obj->isDead(); }

void Enemy::setDirection(float direction) { m_obj->setDirection(direction); }

void Enemy::onTick(World& world) {
    if (isDead()) {
        m_obj->acc = 0;
        return;
    }
    if (waitTicks > 0) --waitTicks;
    move(world);
    doAI(world);
    for (Weapon& weapon : m_obj->weapons) weapon.onTick(world, m_shoot && !m_obj->isTurning(), m_shootAngleDiff);
}

void Enemy::doAI(World& world) {
    if (!hasTargetPosition() || m_obj->parent()) return;
    const float x = m_obj->pos().x;
    if (x > x2 || x < x1) onOutsideArea(world);
}

void Enemy::onOutsideArea(World& world) {
    if (m_obj->isTurning()) return;
    const float d = m_obj->pos().x > x2 ? -1.0f : 1.0f;
    // A machine still short of its destination is outside too, but heads the right way and is left
    // alone. With both ends at 500 and heading right, d is 1 at 499 and -1 at 501, which counts as
    // arrival.
    if (m_obj->targetDirection() == d) return;
    if (x1 == x2) {
        // A destination: the machine has arrived.
        x1 = x2 = -1;
        m_obj->acc = 0;
        world.onTargetReached(m_obj);
    } else {
        m_obj->setTargetDirection(d);
    }
}
