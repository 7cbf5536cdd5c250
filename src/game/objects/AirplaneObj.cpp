#include "game/objects/AirplaneObj.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/AirplaneModel.h"
#include "game/objects/Blast.h"
#include "game/objects/FragmentObj.h"
#include "game/objects/GameRandom.h"
#include "game/sim/World.h"

namespace {

QObjPool<AirplaneObj>& airplanePool() {
    static QObjPool<AirplaneObj> objects([] { return std::make_unique<AirplaneObj>(); });
    return objects;
}

float modelSpeed(Model* model) {
    auto* machine = dynamic_cast<MachineModel*>(model);
    return machine ? machine->speed : 0;
}

// Hitpoints as a fraction of the full ones; a kind without hitpoints counts
// as intact rather than dividing by zero.
float healthOf(float hitpoints, float full) { return full > 0 ? hitpoints / full : 1.0f; }

}  // namespace

QMatrix AirplaneObj::m_wingMatrix;

AirplaneObj* AirplaneObj::create(Model* model, const PointF3& p, float a) {
    AirplaneObj* obj = airplanePool().get();
    obj->set(model, p, a);
    return obj;
}

void AirplaneObj::release() { airplanePool().put(this); }

void AirplaneObj::set(Model* model, const PointF3& p, float a) {
    targetAngle = 0;
    m_propelCount = 0;
    m_tyresDown = 1;
    m_turnSpeed = 0;
    m_acc = 0;
    m_stallProof = false;
    ShooterObj::set(model, p, PointF3::ZERO, a);
}

float AirplaneObj::height() {
    float h = m_model->baseHeight;
    if (m_tyresDown > 0) {
        const ObjImage* wheels = m_model->getImage(3, isDead());
        if (wheels) h += m_tyresDown * wheels->height * m_scaleX * m_model->scale;
    }
    return h;
}

void AirplaneObj::turn(World& world) {
    const float step = modelSpeed(m_model) * 0.03f / world.scale();
    if (m_direction < m_targetDirection) {
        m_direction = std::min(m_direction + step, m_targetDirection);
    } else if (m_direction > m_targetDirection) {
        m_direction = std::max(m_direction - step, m_targetDirection);
    }
}

float AirplaneObj::traction() {
    // A finished wreck ploughs into the ground and comes to rest.
    if (m_hitpoints <= -m_model->hitpoints) return 0.5f;
    return (isDead() || m_tyresDown == 0) ? 0.9f : 1.0f;
}

float AirplaneObj::alongGroundTraction(float surfaceTraction) {
    // Wheels roll over grass or sand: the surface's grip, meant for a hull
    // sliding on it, brakes a rolling plane only a little, so that it can
    // still reach its take-off speed on open ground.
    constexpr float ROLLING_SHARE = 0.05f;
    if (isDead() || m_tyresDown == 0) return surfaceTraction;
    return 1 - (1 - surfaceTraction) * ROLLING_SHARE * m_tyresDown;
}

bool AirplaneObj::canHit(bool asTarget, Obj* targetObj) {
    // Aircraft never collide with aircraft.
    if (targetObj && (targetObj->isAirplane() || !targetObj->model()->canHit())) return false;
    return Obj::canHit(asTarget, targetObj);
}

bool AirplaneObj::onHit(World& world, Obj* obj, float power) {
    if (!obj && isDead()) {
        // A crashing wreck is finished at once, with a bang or a splash.
        const bool crashing = m_hitpoints > -m_model->hitpoints;
        m_hitpoints = -m_model->hitpoints;
        updateSmoke();
        if (crashing) crash(world);
    }
    return ShooterObj::onHit(world, obj, power);
}

void AirplaneObj::crash(World& world) {
    // The wreck digs in rather than skidding on.
    speed.multiply(0.2f);
    // In the water the fall itself has splashed already.
    if (m_pos.y + m_model->zeroHeight > 0) return;
    world.playSound("explosion", this);
    world.vibrate(0.3f);
    blast::explode(world, std::max(m_model->blow, 1.0f), m_pos);
}

void AirplaneObj::setAccelerate(World&, float m) {
    m_acc = m;
    const float full = m_model->hitpoints;
    if (m_hitpoints <= -full) {
        acc = 0;
        return;
    }
    float gliding = m_pos.y < 0 ? 0.015f : 0.0f;
    float engine = (fuel == 0 ? 0.0f : 0.06f) * (m_hitpoints > 0 ? 0.65f : 0.4f) * (m_hitpoints + full) / full;
    acc = m * (gliding + engine);
}

float AirplaneObj::getStall() {
    const float s = modelSpeed(m_model);
    const float theta = m_angle * direction();
    const float f = std::fabs(std::cos(theta) * speed.x - std::sin(theta) * speed.y);
    const float hi = 5 * s * FPS_MUL;
    const float lo = s * FPS_MUL;
    if (f > hi) return 0;
    if (f < lo || hi <= lo) return 1;
    return (hi - f) / (hi - lo);
}

bool AirplaneObj::onTick(World& world) {
    if (m_parent) return false;
    if (m_pos.y > 0) acc = 0;
    const float scale = world.scale();
    const float full = m_model->hitpoints;
    const float cruise = modelSpeed(m_model);

    const float phi = direction() >= 0 ? m_angle + 0.05235988f : QMath::PI - m_angle - 0.05235988f;
    const float c = std::cos(phi), s = std::sin(phi);
    const float stall = m_stallProof ? 0 : getStall();
    const float v = QMath::length(speed.x, speed.y);

    float g = 1.5f * m_model->gravity;
    // A burning wreck falls harder.
    if (m_hitpoints < 0) g += (1 - g) * (-0.5f * healthOf(m_hitpoints, full));

    const float q = 0.025f + 0.005f * healthOf(m_hitpoints, full);
    speed.multiply(0.995f - q);
    const float thrust = v * q + acc * cruise * 0.55f;
    speed.x += c * thrust;
    speed.y -= s * thrust;

    // Lift cancels gravity as speed grows; mid-turn only the floor remains.
    const float unit = scale * FPS_MUL;
    speed.y += unit * ((g - 0.01f) / (1 + 1.5f * v / unit) * std::fabs(m_direction) * 0.5f + 0.01f);

    steerPitch(world, v, stall);
    spinPropeller(world, v);
    return ShooterObj::onTick(world);
}

void AirplaneObj::steerPitch(World& world, float v, float stall) {
    const float scale = world.scale();
    const float H = world.worldHeight();
    const float y = m_pos.y;
    float target;
    if (H * 1.1f + y < H * 0.1f && targetAngle < 0.34906584f) {
        // Above the ceiling the nose is pushed down, harder the higher.
        target = -0.3926991f - (0.3926991f - targetAngle) / ((H * 1.1f + y - H * 0.1f) * 0.02f - 1);
    } else {
        target = -targetAngle;
    }
    const float limit = std::min(v, 3 * scale) * 0.061086524f / (3 * scale);
    const float delta = std::clamp(QMath::normalizedAngle(target - m_angle), -limit, limit);
    float a = m_angle + 0.3f * delta;
    if (stall > 0) a += stall * (-QMath::PI / 2 - a) * 0.05f;
    m_angle = a;
}

void AirplaneObj::spinPropeller(World& world, float v) {
    const float cruise = modelSpeed(m_model);
    m_propelCount += acc * 10;
    if (!std::isfinite(m_propelCount)) m_propelCount = 0;
    // A turn of the propeller may leave an air trail; a runaway thrust turns
    // it many times a tick, but no more trails are made than a fast plane
    // would leave, and the rest of the turns are only counted off.
    constexpr int MAX_TRAILS_PER_TICK = 4;
    if (m_propelCount > QMath::TWO_PI * (MAX_TRAILS_PER_TICK + 1))
        m_propelCount = QMath::TWO_PI * MAX_TRAILS_PER_TICK + std::fmod(m_propelCount, QMath::TWO_PI);
    while (m_propelCount > QMath::TWO_PI) {
        m_propelCount -= QMath::TWO_PI;
        float strength = cruise > 0 ? v / cruise * 0.2f - 0.5f : 0;
        if (strength <= 0) continue;
        Model* trail = world.model("air_trail");
        if (!trail) continue;
        // The random draw is made wherever the camera is, so that play goes
        // the same whether or not the trail is seen.
        int r = world.fps() * (random(50) + 100) * 3;
        // A trail stands still and fades in a few seconds: far beyond the
        // view nobody would see it.
        if (world.farOffScreen(m_pos.x)) continue;
        FragmentObj* piece = FragmentObj::create(trail, PointF3(m_pos.x, m_pos.y + 0.5f * m_model->baseHeight, m_pos.z),
                                                 PointF3::ZERO, std::atan2(-speed.y, speed.x), 2);
        float o = std::min(strength * std::fabs(targetAngle - m_angle) * 0.3f, 0.5f);
        piece->m_alpha = o;
        piece->setScale(o + 1.5f);
        piece->totalTicks = r / 100;
        piece->ticks = r / 200;
        world.appendObj(piece);
    }
}
