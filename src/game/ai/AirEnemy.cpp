#include "game/ai/AirEnemy.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/MachineModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/GameRandom.h"
#include "game/sim/World.h"

namespace {

constexpr float LINED_UP = 0.08726646f;  // 5 degrees
constexpr float MAX_PITCH = 0.7853982f;  // 45 degrees
constexpr float TRIM = 0.008726646f;     // 0.5 degrees

}  // namespace

AirEnemy::AirEnemy(ShooterObj* obj) : Enemy(obj), m_airplane(static_cast<AirplaneObj*>(obj)) {}

bool AirEnemy::isDead() { return m_airplane->acc == 0 || m_airplane->isDead(); }

int AirEnemy::delay(World& world) {
    const int fps = world.fps();
    return std::min(toTicks((0.1f * random(fps) + 0.1f * fps) / shootIntensity()), MAX_TICKS - 1) + 1;
}

void AirEnemy::onOutsideArea(World& world) {
    const float heading = m_airplane->targetDirection();
    const bool routed = hasTargetPosition();
    Enemy::onOutsideArea(world);
    // Only a fresh turn back or an arrival holds course: an aircraft already
    // on its way back, or to a destination ahead, keeps deciding, or it would
    // fly its first pitch into the ground.
    if (m_airplane->targetDirection() == heading && hasTargetPosition() == routed) return;
    // Hold course for 1 to 3 seconds, and release whatever it carries.
    waitTicks = world.fps() + random(2 * world.fps());
    disembark(world);
}

void AirEnemy::doAI(World& world) {
    if (waitTicks > 0) return;
    Enemy::doAI(world);
    // Arrived at its destination: it stays stopped.
    if (isDead()) return;
    // A hold ordered at the edge of the area outlasts this decision's pause.
    const int hold = waitTicks;
    m_airplane->setAccelerate(world, 1);
    m_targetAngle = calculateTargetAngle(world);
    float k = 0.2f;
    if (isUnderFire(world)) {
        k = 0.3f;
        m_avoidFire = true;
    }
    const int fps = world.fps();
    // Intense shooters decide less often.
    waitTicks = std::max(hold, toTicks((k * random(fps) + k * fps) * shootIntensity()));
    if (m_target) decideToFire(world);
}

void AirEnemy::decideToFire(World& world) {
    const float scale = world.scale();
    const PointF3 p = m_airplane->pos(), t = m_target->pos();
    if (!m_target->isAirplane()) {
        // Bomb when the target will be underneath in one second.
        const float ahead = (t.x - p.x) - m_airplane->speed.x * world.fps();
        if (std::fabs(ahead) < m_target->model()->hitWidth + 50 * scale) m_shoot = true;
        return;
    }
    const bool inFront = (p.x < t.x) == (m_airplane->direction() > 0);
    if (!inFront || std::fabs(-m_airplane->angle() - m_targetAngle) >= LINED_UP) return;
    // 80 % at point blank, falling toward 10 % far away.
    if (!(700 / (std::fabs(t.x - p.x) / (500 * scale) + 1) + 100 > random(1000))) return;
    if (!isFriendlyOnWay(world)) m_shoot = true;
}

float AirEnemy::calculateTargetAngle(World& world) {
    const float scale = world.scale();
    const PointF3 p = m_airplane->pos();
    const float worldHeight = world.worldHeight();
    float cruise = -0.4f * worldHeight;
    float tx;
    if (m_target) {
        const PointF3 t = m_target->pos();
        tx = t.x;
        // Never pitch straight up or down at a target right overhead.
        if (std::fabs(tx - p.x) < 100 * scale) tx = p.x > tx ? p.x - 100 * scale : p.x + 100 * scale;
        if (m_target->isAirplane()) {
            cruise = t.y;
            // Come in from below on a head-on approach from far.
            if (m_target->direction() == -m_airplane->direction() && std::fabs(p.x - tx) > 400 * scale) {
                cruise = t.y + 150 * scale;
            }
        }
        tx += m_target->speed.x * world.fps() * -0.25f;
    } else {
        tx = p.x + (m_airplane->direction() < 0 ? -100 * scale : 100 * scale);
    }
    turnAboutToward(world, tx);

    const float sink = std::max(m_airplane->speed.y * world.fps() * 4, 0.0f);
    const float ground = world.groundHeight(tx);
    const float aimY = std::min(cruise, std::min(ground, 0.0f) - (0.15f * worldHeight + sink));
    const float run = (tx - p.x) + 40 * scale * (tx < p.x ? -1 : 1);
    const float angle = normalizedAngle(std::atan2(aimY - p.y, run));
    if (angle > QMath::PI / 2) return QMath::PI - angle;
    if (angle < -QMath::PI / 2) return -QMath::PI - angle;
    return angle;
}

void AirEnemy::turnAboutToward(World& world, float tx) {
    if (m_airplane->isTurning()) return;
    const float way = tx > m_airplane->pos().x ? 1.0f : -1.0f;
    if (m_airplane->targetDirection() == way) return;
    if (m_turnReactTicks == 0) {
        m_airplane->setTargetDirection(way);
        m_turnReactTicks = -1;
    } else if (m_turnReactTicks < 0) {
        // Counted down by onTick: 6 to 11 ticks of reaction.
        m_turnReactTicks = random(world.fps()) / 10 + world.fps() / 10;
    }
}

void AirEnemy::move(World& world) {
    if (isDead()) return;
    m_targetZ = m_target ? m_target->pos().z : 0;
    const float facing = m_airplane->direction();
    float a = m_targetAngle;
    if (m_avoidFire) {
        a += (std::sin(m_airplane->pos().x / (150 * world.scale())) + 0.5f * facing) * 8 * QMath::DEG2RAD;
    }
    m_airplane->targetAngle = std::clamp(a, -MAX_PITCH, MAX_PITCH) + (facing > 0 ? TRIM : -TRIM);
    m_airplane->speed.z = (m_targetZ - m_airplane->pos().z) * 0.02f;
}

bool AirEnemy::isObjOnWay(World&, Obj* obj) {
    if (!obj->isAirplane() || !m_target) return false;
    const PointF3 p = m_airplane->pos(), t = m_target->pos();
    const PointF3 c((p.x + t.x) / 2, (p.y + t.y) / 2, (p.z + t.z) / 2);
    const PointF3 o = obj->pos();
    if (std::fabs(o.y - c.y) > std::fabs(t.y - c.y)) return false;
    return std::fabs(o.x - c.x) <= std::fabs(t.x - c.x);
}
