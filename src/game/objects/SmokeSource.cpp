/*
 * Turns an object's smoke amount and its smoke model into short-lived puffs handed to the world.
 * The per-tick call runs a countdown; when it reaches zero a puff is made at the object's position
 * and the countdown is set again, shorter for a fast mover.
 */
#include "game/objects/SmokeSource.h"

#include <algorithm>

#include "framework/geometry/QMath.h"
#include "game/models/SmokeModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/MoveObj.h"
#include "game/sim/World.h"

namespace {

// One puff of the model at pos; thinner smoke (small amount) lives longer and
// is fainter.
Obj* createPuff(const SmokeModel& smoke, World& world, const PointF3& pos, float amount) {
    float x = pos.x;
    // A draw of 50 leaves the puff centred; a draw of 0 shifts it by a quarter of the width.
    if (smoke.width > 0) x += smoke.width * (random(100) - 50) * 0.005f;
    float puffAngle = smoke.angle != 0 ? smoke.angle * (random(2000) - 1000) * 0.001f : 0;
    FragmentObj* puff =
        FragmentObj::create(smoke.m_model, PointF3(x, pos.y, pos.z), PointF3::ZERO, puffAngle, smoke.m_endScale);
    // At amount 1 the divisor is 1; at 0.5 it is 0.65, so the puff lives about 1.5 times as long.
    // The 0.3 keeps the divisor above zero for very thin smoke.
    int life = static_cast<int>(smoke.lifeTime / (0.7f * amount + 0.3f));
    puff->ticks = life;
    puff->totalTicks = life;
    puff->m_alpha = smoke.alpha * amount;
    // One factor scales both start and end, so puffs differ in size but grow in the same
    // proportion.
    float r = (random(20) + 90) * 0.01f;
    puff->startScale = smoke.m_startScale * r;
    puff->endScale = smoke.m_endScale * r;
    world.appendObj(puff);
    return puff;
}

}  // namespace

void SmokeSource::setAmount(float a) { m_amount = std::clamp(a, 0.0f, 1.0f); }

Obj* SmokeSource::onTick(World& world) {
    // Without smoke the countdown stands still too, and goes on from there when the amount rises.
    if (m_amount <= 0) return nullptr;
    if (m_smokeTicks > 0) {
        --m_smokeTicks;
        return nullptr;
    }
    return createObj(world);
}

Obj* SmokeSource::createObj(World& world) {
    Obj* puff = createPuff(*m_model, world, m_obj->pos().added(0, 0, 0.15f), m_amount);
    const int delay = std::max(0, m_model->delayTime);
    // A delay of 3 gives three quiet ticks and a puff on the fourth; 0 gives one every tick.
    m_smokeTicks = delay;
    MoveObj* mover = m_obj->asMoveObj();
    if (mover) {
        float speed = mover->speed.dist();
        if (speed > 0.3f * world.scale()) {
            // A fast object puffs once per 0.3 puff sizes of travel so that
            // its trail stays continuous; the extra puffs are fainter.
            m_smokeTicks = std::min(delay, QMath::toInt(m_model->size / speed * 0.3f));
            int q = (m_smokeTicks + 1) / (delay + 1);
            if (puff) puff->m_alpha *= std::min(1.0f, q + 0.5f);
        }
    }
    return puff;
}
