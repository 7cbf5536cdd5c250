#include "game/models/SmokeModel.h"

#include "game/models/Model.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/sim/World.h"

bool SmokeModel::load(World& world, const Color& color) {
    if (additionalSmokeModel && !additionalSmokeModel->load(world, color)) return false;
    return m_model->load(world, color);
}

void SmokeModel::setScale(float start, float end) {
    m_startScale = start;
    m_endScale = end;
    size = m_model->scale * m_model->width() * (5 * start + end) / 6;
}

Obj* SmokeModel::create(World& world, const PointF3& pos, float amount) {
    float x = pos.x;
    if (width > 0) x += width * (random(100) - 50) * 0.005f;
    float puffAngle = angle != 0 ? angle * (random(2000) - 1000) * 0.001f : 0;
    FragmentObj* puff = FragmentObj::create(m_model, PointF3(x, pos.y, pos.z), PointF3::ZERO, puffAngle, m_endScale);
    int life = static_cast<int>(lifeTime / (0.7f * amount + 0.3f));
    puff->ticks = life;
    puff->totalTicks = life;
    puff->m_alpha = alpha * amount;
    float r = (random(20) + 90) * 0.01f;
    puff->startScale = m_startScale * r;
    puff->endScale = m_endScale * r;
    world.appendObj(puff);
    return puff;
}
