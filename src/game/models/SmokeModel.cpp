/*
 * Loads the puff models, additional smoke first, and weights the typical puff size five to one
 * towards the start scale: scales 1 and 5 give 10/6.
 */
#include "game/models/SmokeModel.h"

#include "game/models/Model.h"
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
