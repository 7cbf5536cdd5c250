#include "game/sim/Camera.h"

#include <cmath>

float Camera::follow(const PointF3& p, const PointF3& v, float direction, float targetAngle, float tiltAngle,
                     float wrapWidth, int fps, float halfScreen) {
    m_angle += (-targetAngle - m_angle) * 0.05f;
    m_tilt += (-tiltAngle - m_tilt) * 0.02f;
    // Follow the player across the terrain's wrap point without sweeping
    // the view over the whole terrain.
    if (m_x - p.x > wrapWidth / 2) {
        m_x -= wrapWidth;
    } else if (m_x - p.x < -wrapWidth / 2) {
        m_x += wrapWidth;
    }
    // Lead the aircraft by 0.8 s of its speed at this zoom; not in the
    // middle of a turn.
    const float d = (p.x + v.x * 0.8f * fps / m_zoom * std::fabs(direction) - m_x - halfScreen) * 0.05f;
    m_x += d;
    m_y += (p.y - m_y) * 0.05f;
    m_farBlocksX += d * 0.25f;
    m_nearBlocksX += d;
    return d;
}
