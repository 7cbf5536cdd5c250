#pragma once

#include "framework/geometry/QMatrix.h"
#include "framework/geometry/QRect.h"
#include "game/objects/DrawModifiers.h"

// The scene's working transforms, rebuilt every frame: the sky, the ground
// strips, the screen (zoom and tilt about the horizon), one object's own
// placement, and the mirrors and clips of the reflections below the water
// line. Kept between frames only so that a frame allocates nothing.
struct FrameMatrices {
    QMatrix m_skyMatrix, m_groundMatrix, m_screenMatrix, m_objMatrix, m_mirrorSkyMatrix, m_mirrorMatrix;
    QRect m_clipRect, m_mirrorClipRect;
    DrawModifiers m_modifiers{1, 1};

    // Scale (mirrored when direction is not 1) and rotate by angle radians,
    // both about (x, y).
    static void rotateAndScale(QMatrix& t, float angle, float x, float y, float direction, float scaleX, float scaleY);
    // A mirror about the horizontal line y.
    static void mirrorAbout(QMatrix& m, float y);
};
