#include "game/objects/SmokeSource.h"

#include <algorithm>

#include "framework/geometry/QMath.h"
#include "game/models/SmokeModel.h"
#include "game/objects/MoveObj.h"
#include "game/sim/World.h"

void SmokeSource::setAmount(float a) { m_amount = std::clamp(a, 0.0f, 1.0f); }

Obj* SmokeSource::onTick(World& world) {
    if (m_amount <= 0) return nullptr;
    if (m_smokeTicks > 0) {
        --m_smokeTicks;
        return nullptr;
    }
    return createObj(world);
}

Obj* SmokeSource::createObj(World& world) {
    Obj* puff = m_model->create(world, m_obj->pos().added(0, 0, 0.15f), m_amount);
    const int delay = std::max(0, m_model->delayTime);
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
