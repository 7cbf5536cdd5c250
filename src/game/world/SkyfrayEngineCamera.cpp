#include <algorithm>
#include <cmath>

#include "game/objects/AirplaneObj.h"
#include "game/terrain/Sky.h"
#include "game/world/SkyfrayEngine.h"

void SkyfrayEngine::moveCamera(int ticks) {
    if (!m_player) return;
    const float width = m_terrain.groundBlocks().width();
    for (int i = 0; i < ticks; ++i) {
        const float d = m_camera.follow(m_player->pos(), m_player->speed, m_player->direction(), getTargetAngle(),
                                        m_steering.angle2, width, fps(), static_cast<float>(m_size.width / 2));
        m_farBlocks.setX(m_farBlocks.x() + d * 0.25f);
        m_nearBlocks.setX(m_nearBlocks.x() + d);
    }
    // Without a sky (a world built by hand) there is no top to keep below.
    if (m_sky) m_camera.keepBelowSky(static_cast<float>(m_sky->size().height));
}

bool SkyfrayEngine::farOffScreen(float x) {
    if (m_screenWidth <= 0) return false;
    // The view reaches at most two view widths from its centre (a tilted,
    // zoomed-out camera); three is beyond anything the camera can turn to in
    // a few seconds.
    const float viewWidth = m_screenWidth / std::max(m_camera.m_zoom, 0.1f);
    return std::fabs(x - m_camera.m_x - m_screenWidth * 0.5f) > 3 * viewWidth;
}

float SkyfrayEngine::getTargetAngle() {
    if (m_control == Control::Rotate) {
        // A phone is turned like a wheel and the view turns with it; keys
        // and sticks raise the nose on the screen, so facing left their
        // turn is the other way round.
        const bool mirrored = m_steering.fromControls && m_player && m_player->direction() < 0;
        return mirrored ? -m_steering.angle1 : m_steering.angle1;
    }
    if (m_steering.joystickPower > 0 && m_player) {
        m_joystickAngle = m_steering.joystickPower * std::sin(m_steering.joystickAngle) * m_player->targetDirection();
    }
    return m_joystickAngle;
}

void SkyfrayEngine::swapDirection() {
    if (m_player && !m_player->isTurning()) m_player->setTargetDirection(-m_player->targetDirection());
}
