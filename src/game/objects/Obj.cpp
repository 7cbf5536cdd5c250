/*
 * Holds the behaviour shared by mission objects: reuse from a pool, the life countdown, smoke, and
 * placement in a tree of carriers and mounted parts. A mounted part keeps its position and angle
 * relative to its parent, and pos() and angle() walk up the chain to give world values. Because
 * the pool hands out used instances, set() has to restore the starting state before updateSmoke()
 * builds the emitters.
 */
#include "game/objects/Obj.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/Model.h"
#include "game/models/SmokeModel.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/HitObj.h"
#include "game/sim/World.h"

QObjPool<Obj>& Obj::pool() {
    static QObjPool<Obj> objects([] { return std::make_unique<Obj>(); });
    return objects;
}

Obj* Obj::create(Model* model, const PointF3& p, float a) {
    Obj* obj = pool().get();
    obj->set(model, p, a);
    return obj;
}

void Obj::release() { pool().put(this); }

// The cast is unchecked, so a class may set a bit in m_kinds only if it really derives from the
// type that bit stands for.
MoveObj* Obj::asMoveObj() { return (m_kinds & KindMove) ? static_cast<MoveObj*>(this) : nullptr; }
HitObj* Obj::asHitObj() { return (m_kinds & KindHit) ? static_cast<HitObj*>(this) : nullptr; }

void Obj::set(Model* model, const PointF3& p, float a) {
    m_scaleY = 1;
    m_attachedPos = PointF3::ZERO;
    m_alpha = 1;
    m_scaleX = 1;
    m_angle = a;
    m_parent = nullptr;
    m_direction = 1;
    m_targetDirection = 1;
    ticks = 0;
    m_imageIndex = 0;
    setModel(model);
    m_children.clear();
    m_pos = p;
    // A pooled object must not carry the emitters of its previous life.
    m_smokeSource = nullptr;
    m_additionalSmokeSource = nullptr;
    // Must follow setModel and the two resets: createSmokeSource reads the new model and fills an
    // emitter only while its pointer is null.
    updateSmoke();
}

void Obj::setModel(Model* model) { m_model = model; }

float Obj::height() { return m_model->baseHeight; }

void Obj::turn(World&) {
    if (m_direction != m_targetDirection) m_direction = m_targetDirection;
}

void Obj::updateSmoke() {
    createSmokeSource();
    if (m_smokeSource) m_smokeSource->setAmount(1);
}

void Obj::tickSmoke(World& world, SmokeSource* source) {
    if (!source || source->m_amount <= 0) return;
    if (source->m_smokeTicks <= 0) {
        source->createObj(world);
    } else {
        --source->m_smokeTicks;
    }
}

// A count of 0 means no time limit. Starting from ticks = 3 the calls return false, false, true,
// so setting ticks to 1 ends the object on its next tick.
bool Obj::onTick(World& world) {
    bool finished = false;
    if (ticks > 0) {
        finished = ticks == 1;
        --ticks;
    }
    turn(world);
    tickSmoke(world, m_smokeSource);
    tickSmoke(world, m_additionalSmokeSource);
    return finished;
}

bool Obj::canHit(bool, Obj* targetObj) {
    if ((targetObj && isDead()) || m_parent) return false;
    return m_model->canHit();
}

bool Obj::onHit(World&, Obj*, float) { return false; }

void Obj::drawModifiers(DrawModifiers& mods) {
    mods.scaleX *= m_scaleX * m_model->scale;
    mods.scaleY *= m_scaleY * m_model->scale;
    mods.alpha *= m_alpha;
}

bool Obj::isFloating() { return !isDead() && m_model->type(Model::ModelTypeFloating); }

const Obj& Obj::root() const {
    const Obj* obj = this;
    while (obj->m_parent) obj = obj->m_parent;
    return *obj;
}

float Obj::angle() {
    if (!m_parent || m_model->type(Model::ModelTypeStanding)) return m_angle;
    return QMath::normalizedAngle(m_parent->angle() + m_angle);
}

// Turning over keeps the barrel's line: 150 degrees facing right becomes 30 degrees facing left,
// with the same rise and the same leftward reach.
Obj::Pose Obj::drawnPose() {
    const float a = angle();
    const float facing = direction() > 0 ? 1.0f : -1.0f;
    const bool overTheTop = a > QMath::PI / 2 || a < -QMath::PI / 2;
    if (overTheTop && m_model->type(Model::ModelTypeSwivel)) return {QMath::normalizedAngle(QMath::PI - a), -facing};
    return {a, facing};
}

PointF3 Obj::pos() {
    if (!m_parent) return m_pos;
    float parentAngle = m_parent->angle();
    // Offsets are given for a carrier facing right, as its image is drawn: one
    // facing left carries its parts at the mirrored places, so a turret stays
    // on its mount whichever way its ship or vehicle goes.
    PointF3 offset(direction() < 0 ? -m_pos.x : m_pos.x, m_pos.y, m_pos.z);
    if (parentAngle != 0) {
        // The y axis points down, so a positive angle lifts the front. Multiplying by the
        // direction keeps that true for both facings: at 90 degrees an offset of 10 ahead ends 10
        // above the carrier either way.
        float theta = parentAngle * direction();
        float c = std::cos(theta), s = std::sin(theta);
        offset = PointF3(offset.x * c + offset.y * s, offset.y * c - offset.x * s, offset.z);
    }
    m_attachedPos = offset.added(m_parent->pos());
    return m_attachedPos;
}

float Obj::scaleX() const { return m_scaleX * m_model->scale; }

// Leaving the old list first means that setting the same parent again makes no duplicate. m_pos is
// not converted, though its meaning changes between world position and offset, so the caller must
// set it to suit.
void Obj::setParent(Obj* parent) {
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
}

void Obj::createSmokeSource() {
    SmokeModel* smoke = m_model ? m_model->smokeModel : nullptr;
    if (!smoke) {
        m_smokeSource = nullptr;
        m_additionalSmokeSource = nullptr;
        return;
    }
    // An emitter already in place is kept with its countdown and amount, so repeated calls do not
    // restart the smoke.
    if (!m_smokeSource) {
        m_smokeStorage = SmokeSource(smoke, this);
        m_smokeSource = &m_smokeStorage;
    }
    if (!m_additionalSmokeSource && smoke->additionalSmokeModel) {
        m_additionalSmokeStorage = SmokeSource(smoke->additionalSmokeModel, this);
        m_additionalSmokeSource = &m_additionalSmokeStorage;
    }
}

void Obj::blow(World& world, Model* blowModel, float amount, const PointF3& pos) {
    if (!blowModel) return;
    const float scale = world.scale();
    const int fps = world.fps();
    // Truncated, so an amount below 0.1 throws nothing. The amount also scales the speed and size
    // of each piece.
    const int pieces = static_cast<int>(amount * 10);
    for (int i = 0; i < pieces; ++i) {
        int b = random(100);
        int c = random(100);
        float d = scale * 0.025f * amount;
        PointF3 velocity((b - 50) * d, (c - 50) * d, 0);
        FragmentObj* piece = FragmentObj::create(blowModel, pos, velocity, 0, 6);
        int life = static_cast<int>((random(100) + 20) * 2.0 * fps / 100.0);
        piece->ticks = life;
        piece->totalTicks = life;
        piece->setScale(amount);
        world.appendObj(piece);
    }
}
