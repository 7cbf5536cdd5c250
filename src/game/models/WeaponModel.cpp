/*
 * Loads a weapon's effect models before its own, stopping at the first failure, and finds the
 * angle of a high lob by simulating flights tick by tick. The search lowers the angle from 85
 * degrees in steps of 10 until a flight overshoots.
 */
#include "game/models/WeaponModel.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/SmokeModel.h"
#include "game/sim/TickRate.h"
#include "game/sim/World.h"

namespace {

// A lob that never comes down (no gravity) is cut off here.
constexpr int MAX_FLIGHT_STEPS = 100000;

}  // namespace

bool WeaponModel::load(World& world, const Color& color) {
    if (trailSmokeModel && !trailSmokeModel->load(world, color)) return false;
    if (shootFireModel && !shootFireModel->load(world, color)) return false;
    if (shootSmokeModel && !shootSmokeModel->load(world, color)) return false;
    return Model::load(world, color);
}

float WeaponModel::getFlyingDistance(World& world, float angle, float dy) const {
    const float g = gravity * world.scale() * FPS_MUL;
    const float keep = 1 - m_airTraction;
    float x = 0, y = 0;
    float vx = std::cos(angle) * speed, vy = -std::sin(angle) * speed;
    // y grows downward, so a rising shot has negative y and flies on until it drops past dy; a
    // negative dy gives 0 at once.
    for (int step = 0; y <= dy && step < MAX_FLIGHT_STEPS; ++step) {
        x += vx;
        y += vy;
        vy += g;
        vx *= keep;
        vy *= keep;
    }
    return x;
}

float WeaponModel::getShootingAngle(World& world, float dist, float dy) const {
    if (speed == 0) return 0;
    float previousAngle = 1.4835298f;  // 85 degrees
    float previousDist = getFlyingDistance(world, previousAngle, dy);
    // Closer than the steepest lob reaches: fire backward over the top.
    if (previousDist > dist) return QMath::PI + dist * (previousAngle - QMath::PI) / previousDist;
    for (;;) {
        float a = previousAngle - 0.17453292f;
        if (a < 0.05235988f) return 0;
        float d = getFlyingDistance(world, a, dy);
        // Here d > dist >= previousDist, so the divisor is positive. If 85 degrees reaches 100 and
        // 75 reaches 200, a dist of 150 gives 80.
        if (d > dist) return previousAngle + (dist - previousDist) * (a - previousAngle) / (d - previousDist);
        previousAngle = a;
        previousDist = d;
    }
}
