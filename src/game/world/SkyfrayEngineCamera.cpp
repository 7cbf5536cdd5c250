#include <cmath>

#include "game/objects/AirplaneObj.h"
#include "game/world/SkyfrayEngine.h"

void SkyfrayEngine::moveCamera(int ticks) {
    if (!m_player) return;
    const float width = m_terrain.groundBlocks().width();
    for (int i = 0; i < ticks; ++i) {
        const PointF3 p = m_player->pos();
        const PointF3& v = m_player->speed;
        m_angle += (-getTargetAngle() - m_angle) * 0.05f;
        m_tilt += (-m_steering.angle2 - m_tilt) * 0.02f;
        // Follow the player across the terrain's wrap point without sweeping
        // the view over the whole terrain.
        if (m_x - p.x > width / 2) {
            m_x -= width;
        } else if (m_x - p.x < -width / 2) {
            m_x += width;
        }
        // Lead the aircraft by 0.8 s of its speed; not in the middle of a turn.
        const float d = (p.x + v.x * 0.8f * fps() / m_zoom * std::fabs(m_player->direction()) - m_x -
                         static_cast<float>(m_size.width / 2)) *
                        0.05f;
        m_x += d;
        m_y += (p.y - m_y) * 0.05f;
        m_farBlocksX += d * 0.25f;
        m_nearBlocksX += d;
    }
    if (m_y < -m_skyHeight) m_y = -m_skyHeight;
}

float SkyfrayEngine::getTargetAngle() {
    if (control == Control::Rotate) return m_steering.angle1;
    if (m_steering.joystickPower > 0 && m_player) {
        m_joystickAngle = m_steering.joystickPower * std::sin(m_steering.joystickAngle) * m_player->targetDirection();
    }
    return m_joystickAngle;
}

void SkyfrayEngine::swapDirection() {
    if (m_player && !m_player->isTurning()) m_player->setTargetDirection(-m_player->targetDirection());
}
