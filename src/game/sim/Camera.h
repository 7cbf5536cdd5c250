#pragma once

#include "framework/geometry/PointF3.h"

// Where the view looks: x of the screen's left edge and y of its centre in
// world pixels, the roll (angle) and tilt that follow the steering, the zoom
// the scene last drew at, and how far the parallax strips have scrolled.
// Each tick it eases toward the player by a twentieth of the way.
class Camera {
public:
    // One tick toward a player at p moving at v, facing `direction` (0 in
    // the middle of a turn), whose steering asks for targetAngle and whose
    // sensor reads tiltAngle. wrapWidth is the terrain's width, fps the ticks
    // of a second, halfScreen half the screen's width. Returns how far x moved, which the strips follow.
    float follow(const PointF3& p, const PointF3& v, float direction, float targetAngle, float tiltAngle,
                 float wrapWidth, int fps, float halfScreen);
    // The view never rises above the top of the sky, skyHeight above the
    // water line.
    void keepBelowSky(float skyHeight) {
        if (m_y < -skyHeight) m_y = -skyHeight;
    }

    float m_x = 0;
    float m_y = 0;
    float m_angle = 0;
    float m_tilt = 0;
    float m_zoom = 1;
    // Where the camera has moved the parallax strips; the strips read it.
    float m_farBlocksX = 0;
    float m_nearBlocksX = 0;
};
