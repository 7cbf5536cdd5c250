/*
 * Turns a piece's remaining ticks into opacity and scale, and recycles finished pieces through a
 * pool. Since set leaves totalTicks at 0, whoever creates a piece fills in ticks and totalTicks
 * before adding it to the world.
 */
#include "game/objects/FragmentObj.h"

#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/Model.h"
#include "game/sim/World.h"

namespace {

QObjPool<FragmentObj>& fragmentPool() {
    static QObjPool<FragmentObj> objects([] { return std::make_unique<FragmentObj>(); });
    return objects;
}

}  // namespace

FragmentObj* FragmentObj::create(Model* model, const PointF3& p, const PointF3& s, float a, float scale) {
    FragmentObj* obj = fragmentPool().get();
    obj->set(model, p, s, a, scale);
    return obj;
}

void FragmentObj::release() { fragmentPool().put(this); }

void FragmentObj::set(Model* model, const PointF3& p, const PointF3& s, float a, float scale) {
    MoveObj::set(model, p, s, a);
    totalTicks = 0;
    startScale = 0;
    endScale = scale;
}

bool FragmentObj::onTick(World& world) {
    if (m_model->gravity != 0) speed.y += m_model->gravity * world.scale() * FPS_MUL;
    return MoveObj::onTick(world);
}

void FragmentObj::drawModifiers(DrawModifiers& mods) {
    // With totalTicks 9, a falls from 1 at ticks 9 to 0.1 at ticks 0; the added ones keep the
    // divisor from being zero while totalTicks is 0.
    float a = static_cast<float>(ticks + 1) / static_cast<float>(totalTicks + 1);
    mods.alpha *= a;
    // Vanishing kinds swell and shrink again; the others grow as they fade.
    float u = m_model->type(Model::ModelTypeDisappearOnKill) ? std::sin(a * QMath::PI) : 1 - a;
    float k = startScale + u * (endScale - startScale);
    mods.scaleX *= k;
    mods.scaleY *= k;
    Obj::drawModifiers(mods);
}
