/*
 * Finds the angle that turns one shot toward a target ahead. A single pass drops targets that are
 * dead, carried, behind or out of reach, leads the moving ones and keeps the one least off the
 * nose. Nothing is stored between shots, so each call chooses anew.
 */
#include "game/flight/AimAssist.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"

float AimAssist::bend(AirplaneObj& plane, const WeaponModel& gun, const MissionObjectives::ObjSet& targets,
                      float scale) {
    const float facing = plane.direction() < 0 ? -1.0f : 1.0f;
    const float nose = plane.angle();
    const PointF3 from = plane.pos();
    // The shot's speed over the ground, for the lead on a moving target.
    const float shotSpeed = std::max(gun.speed + std::fabs(plane.speed.x), scale);
    const float reach = gun.maxDist > 0 ? gun.maxDist : 300 * scale;
    float best = 0;
    float bestError = CONE;
    float bestDist = 0;
    for (Obj* target : targets) {
        if (!target || target->isDead() || target->parent()) continue;
        PointF3 at = target->pos();
        float dx = at.x - from.x, dy = at.y - from.y;
        float dist = QMath::length(dx, dy);
        if (dist > reach || dx * facing <= 0) continue;
        if (const MoveObj* moving = target->asMoveObj()) {
            // The flight time is to where the target is now, so the lead is a close estimate, not
            // an exact meeting point.
            const float t = dist / shotSpeed;
            dx += moving->speed.x * t;
            dy += moving->speed.y * t;
        }
        // Elevation of the target over the facing, as the nose's angle counts.
        const float error = QMath::normalizedAngle(std::atan2(-dy, dx * facing) - nose);
        const float size = std::fabs(error);
        // Equal angles go to the nearer target; bestDist 0 means none is held yet.
        if (size > CONE || size > bestError || (size == bestError && dist >= bestDist && bestDist > 0)) continue;
        best = error;
        bestError = size;
        bestDist = dist;
    }
    // A target 7 degrees off still counts, but the shot turns only 4.
    return std::clamp(best, -MAX_BEND, MAX_BEND);
}
