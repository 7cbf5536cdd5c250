/*
 * Advances an object by its speed, then settles it against the ground, water and other objects.
 * Once moved, an object that can hit goes through ground contact, gravity, water and collision in
 * that order, each step working on the position and speed the last one left. Ground and object
 * contacts both go through the virtual onHit, where a null object means the ground, so subclasses
 * can add damage there.
 */
#include "game/objects/MoveObj.h"

#include <algorithm>
#include <cmath>

#include "game/models/Model.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/objects/TerrainAccess.h"
#include "game/sim/World.h"

namespace {

QObjPool<MoveObj>& movePool() {
    static QObjPool<MoveObj> objects([] { return std::make_unique<MoveObj>(); });
    return objects;
}

}  // namespace

Obj* MoveObj::create(Model* model, const PointF3& p, const PointF3& s, float a) {
    MoveObj* obj = movePool().get();
    obj->set(model, p, s, a);
    return obj;
}

void MoveObj::release() { movePool().put(this); }

void MoveObj::set(Model* model, const PointF3& p, const PointF3& s, float a) {
    // A pooled object may still list what it carried in its previous use.
    m_loadedObjs.clear();
    Obj::set(model, p, a);
    speed = s;
}

float MoveObj::traction() { return isDead() ? 0.9f : 1.0f; }

void MoveObj::doGravity(float gravity) {
    speed.y += gravity;
    // Drag acts after the pull is added, which gives falling a limit: a gravity of 1 with an air
    // traction of 0.1 approaches a speed of 9.
    speed.multiply(1 - m_model->airTraction());
}

bool MoveObj::onTick(World& world) {
    const float facingBefore = m_direction;
    bool finished = Obj::onTick(world);
    // Turning about keeps the object going forward.
    if ((facingBefore < 0) != (m_direction < 0)) speed.x = -speed.x;
    if (speed.x == 0 && speed.y == 0) {
        // A mounted part moves with its carrier, so it must be looked for
        // where the carrier has taken it.
        if (m_parent) onPositionUpdate(world);
        return finished;
    }

    if (m_direction == 1 || m_direction == -1) {
        m_pos.add(speed);
    } else {
        // Partway through a turn only a share of the speed is travelled, while speed itself is
        // kept: at a direction of 0.5, a speed.x of 4 moves the object by 2.
        m_pos.add(speed.multiplied(std::fabs(m_direction)));
    }
    onPositionUpdate(world);
    if (m_model->imageCount() >= 2) animateWheels(world);
    // Debris, smoke and mounted parts fly through everything.
    if (!canHit(false, nullptr)) return finished;

    float groundY = 0;
    // Must come before applyGravity, which needs the groundY filled in here.
    bool grounded = applyGroundContact(world, groundY);
    if (!isAirplane()) applyGravity(world, groundY);
    applyWater(world);
    bool collided = applyCollision(world);
    return finished || grounded || collided;
}

void MoveObj::animateWheels(World& world) {
    const float scale = world.scale();
    if (std::fabs(speed.x) < scale * 0.01f) {
        m_imageIndex = 0;
        return;
    }
    int step = std::max(1, static_cast<int>(4 * scale));
    // The image follows the distance covered, not time. At scale 1 a step is 4 pixels, so x from 0
    // to 3 shows image 1 and 4 to 7 the other one.
    int k = static_cast<int>(m_pos.x) / step;
    if (k % 2 == 0) {
        m_imageIndex = 1;
    } else {
        m_imageIndex = m_model->imageCount() > 2 ? 2 : 0;
    }
    for (Obj* child : m_children) {
        Model* childModel = child->model();
        if (!childModel || !childModel->type(Model::ModelTypeRolling) || !childModel->isLoaded()) continue;
        child->m_angle = child->angle() + std::fmod(m_pos.x, 2.0f * childModel->width());
    }
}

bool MoveObj::applyGroundContact(World& world, float& groundY) {
    groundY = world.groundHeight(m_pos.x);
    float h = height();
    // y grows downward, so m_pos.y + h is the object's underside.
    if (m_pos.y + h > groundY) {
        // The gap is a length like any other: the same in reference pixels
        // at every screen size.
        m_pos.y = groundY - h - GROUND_GAP * world.scale();
        return onHit(world, nullptr, 1.0f);
    }
    return false;
}

void MoveObj::applyGravity(World& world, float groundY) {
    if (m_model->weight <= 0 || m_parent) return;
    const float scale = world.scale();
    float a = m_model->gravity * scale * FPS_MUL;
    // A wreck's gravity is pulled a fifth of the way toward a quarter of it.
    if (isDead()) a = 0.8f * a + 0.2f * (scale * 0.2083325f);
    // The pull is capped by the gap left below the object: with the ground at 100, y at 88 and a
    // height of 10, a pull of 5 becomes 2. Resting objects are therefore barely pulled into the
    // ground.
    doGravity(std::min(a, std::max(0.0f, groundY - m_pos.y - height())));
}

void MoveObj::applyWater(World& world) {
    // The water level is y = 0, so a positive depth means the point zeroHeight below the centre is
    // under water.
    float depth = m_pos.y + m_model->zeroHeight;
    if (depth <= 0) return;
    const float scale = world.scale();
    const GroundSurface* surface = terrain::surfaceUnder(world, static_cast<int>(m_pos.x));
    // Splashes only on entry, when the point was still above water before this tick's move: depth
    // 1 with speed.y 3 gives -2.
    if (depth - speed.y < 0) makeSplash(surface, world, speed.dist());
    speed.multiply(terrain::traction(surface));
    float floatDepth = 0.8f * m_model->zeroHeight;
    if (floatDepth > 0) {
        // Lift grows with depth up to twice the model's gravity. With zeroHeight 10 it peaks at
        // depth 8 and balances normal gravity at depth 4.
        speed.y -= scale * FPS_MUL * 2 * m_model->gravity * std::min(depth, floatDepth) / floatDepth;
    }
    speed.multiply(1 - m_model->airTraction());
    m_angle += (0 - m_angle) * 0.05f;
}

bool MoveObj::applyCollision(World& world) {
    Obj* other = world.findHitObj(this);
    if (!other) return false;
    bool finished = onHit(world, other, 1.0f);
    // The return value speaks only for this object, so the other one's end is passed on through
    // its ticks.
    if (other->onHit(world, this, 1.0f)) other->ticks = 1;
    return finished;
}

bool MoveObj::onHit(World& world, Obj* obj, float) {
    if (obj) return false;
    const int x = static_cast<int>(m_pos.x);
    const GroundSurface* surface = terrain::surfaceUnder(world, x);
    const int w = static_cast<int>(m_scaleX * m_model->width() * 0.3f);
    const float ga = world.groundAngle(static_cast<float>(x), static_cast<float>(w));
    // The normal points out of the ground, (0, -1) on level land, so a negative along means moving
    // into it.
    const float nx = std::sin(ga), ny = -std::cos(ga);
    const float vx = speed.x, vy = speed.y;
    const float along = nx * vx + ny * vy;
    if (along > 0) return false;  // already moving away from the ground
    const float vnx = nx * along, vny = ny * along;
    if (!m_model->type(Model::ModelTypeStanding)) {
        float slope = direction() < 0 ? ga : -ga;
        m_angle += (m_model->getRestAngle() + slope - m_angle) * 0.5f;
    }
    const float t = traction();
    const float normalFactor = t * (-1 - terrain::elasticity(surface));
    const float tangentFactor = t * alongGroundTraction(terrain::traction(surface));
    // The tangent factor scales the whole velocity, so the normal part ends up scaled by the sum
    // of both factors. On level ground with t 1, elasticity 0.2 and a tangent factor of 0.9, a
    // speed of (4, 3) becomes (3.6, -0.9).
    speed.x = vnx * normalFactor + vx * tangentFactor;
    speed.y = vny * normalFactor + vy * tangentFactor;
    makeSplash(surface, world, std::sqrt(vnx * vnx + vny * vny));
    return false;
}

void MoveObj::makeSplash(const GroundSurface* surface, World& world, float hitSpeed) {
    Model* splash = terrain::hitModel(world, surface);
    const float scale = world.scale();
    if (!splash || hitSpeed <= 2 * scale) return;
    const float layerScale = std::max(0.2f, std::min(2.0f, m_model->width() / (250 * scale)));
    // A splash is a few layers, each the first part of the one before.
    constexpr int MAX_LAYERS = 8;
    // The cap also ends a chain of attached models that leads back to itself.
    for (int layers = 0; splash && layers < MAX_LAYERS; ++layers) {
        FragmentObj* layer = FragmentObj::create(splash, m_pos, PointF3::ZERO, 0, 10);
        layer->ticks = 3 * world.fps();
        layer->totalTicks = layer->ticks;
        layer->setDirection(random(2) == 0 ? 1.0f : -1.0f);
        layer->setScale(layerScale);
        world.appendObj(layer);
        splash = splash->attachedModels.empty() ? nullptr : world.model(splash->attachedModels.front().name);
    }
}
