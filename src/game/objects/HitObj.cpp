/*
 * Keeps an object's hitpoints and turns their loss into smoke, debris, a kill sound and a blast.
 * onHit takes the damage first, lets MoveObj handle the bounce, and then works from the hitpoints
 * before and after. onPositionUpdate moves the object between the terrain's hit lists as it
 * travels, with hitBlock naming the list it is in.
 */
#include "game/objects/HitObj.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/Model.h"
#include "game/objects/Blast.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/TerrainAccess.h"
#include "game/sim/World.h"

namespace {

QObjPool<HitObj>& hitPool() {
    static QObjPool<HitObj> objects([] { return std::make_unique<HitObj>(); });
    return objects;
}

}  // namespace

Obj* HitObj::create(Model* model, const PointF3& p, const PointF3& s, float a) {
    HitObj* obj = hitPool().get();
    obj->set(model, p, s, a);
    return obj;
}

void HitObj::release() { hitPool().put(this); }

void HitObj::set(Model* model, const PointF3& p, const PointF3& s, float a) {
    m_hitpoints = 0;
    MoveObj::set(model, p, s, a);
}

void HitObj::setModel(Model* model) {
    m_model = model;
    m_hitpoints = model->hitpoints;
}

void HitObj::setHitpoints(float hp) {
    m_hitpoints = hp;
    updateSmoke();
}

bool HitObj::isDead() {
    if (m_model->hitpoints > 0) return m_hitpoints <= 0;
    // A mounted part without hitpoints of its own (a gun's barrel) lives and
    // dies with its carrier.
    return m_parent && m_parent->isDead();
}

bool HitObj::onTick(World& world) { return MoveObj::onTick(world); }

void HitObj::updateSmoke() {
    const float full = m_model->hitpoints;
    if (!m_model->type(Model::ModelTypeBurning) || !m_model->smokeModel || !(m_hitpoints < full)) return;
    createSmokeSource();
    float amount = 1 - m_hitpoints / full;
    if (m_smokeSource) m_smokeSource->setAmount(amount);
    // The second source starts to count only below half the hitpoints: with 30 of 100 left the
    // first gets 0.7 and this one 0.2.
    if (m_additionalSmokeSource) m_additionalSmokeSource->setAmount(amount - 0.5f);
}

void HitObj::onPositionUpdate(World& world) {
    if (!hitBlock) return;
    std::vector<HitObj*>* list = terrain::hitListUnder(world, static_cast<int>(pos().x));
    if (!list || list == hitBlock) return;
    // Relies on the object being in the list hitBlock names, since erasing at end() is undefined.
    // Whoever sets hitBlock must also add the object to that list.
    hitBlock->erase(std::find(hitBlock->begin(), hitBlock->end(), this));
    hitBlock = list;
    list->push_back(this);
}

void HitObj::takeDamage(World&, Obj* obj, float power) {
    float a = obj->damage();
    if (a == 0) return;
    // Armour: anything below a tenth of the full hitpoints is ignored.
    if (a * power < 0.1f * m_model->hitpoints) return;
    // A wreck can sink to minus its full hitpoints and no lower: with 20 of 100 left, a hit of 150
    // stops at -100. This also bounds the debris onHit makes from the difference.
    m_hitpoints = std::max(m_hitpoints - a * power, -m_model->hitpoints);
    updateSmoke();
}

bool HitObj::onHit(World& world, Obj* obj, float power) {
    const float before = m_hitpoints;
    if (obj) takeDamage(world, obj, power);
    MoveObj::onHit(world, obj, power);
    createFragment(world, m_model->fragmentModel, before - m_hitpoints, obj ? obj->angle() : 0);
    // Requiring before > 0 ties the sound and blast to the hit that kills; later hits on the wreck
    // can still shed debris.
    if (before > 0 && isDead()) {
        if (!m_model->killSound.empty()) world.playSound(m_model->killSound, this);
        if (m_model->blow > 0) blast::explode(world, m_model->blow, m_pos);
    }
    return false;
}

void HitObj::createFragment(World& world, Model* fragmentModel, float amount, float baseAngle) {
    if (!fragmentModel || amount <= 0) return;
    const float scale = world.scale();
    const int fps = world.fps();
    const float f0 = 0.1f * amount + 0.7f;
    // A fractional amount rounds up, so 2.5 makes three pieces. The draws come from the shared
    // generator, so their number and order must stay as they are.
    for (int i = 0; i < amount; ++i) {
        float theta = QMath::normalizedAngle((random(1000) - 500) * QMath::PI * 0.001f + baseAngle);
        float g = f0 * (random(200) + 100) * 0.01f;
        PointF3 velocity(std::sin(theta) * g * scale, -std::cos(theta) * g * scale, (random(200) - 100) * 0.001f);
        FragmentObj* piece = FragmentObj::create(fragmentModel, pos(), velocity, theta, 1.2f);
        piece->totalTicks = static_cast<int>(g * 2 * fps);
        piece->setScale(f0 * (random(150) + 50) * 0.01f);
        // Starting at half of totalTicks makes a piece appear already half faded. With g = 1 at 60
        // fps, totalTicks is 120 and ticks 60.
        piece->ticks = piece->totalTicks / 2;
        world.appendObj(piece);
    }
}
