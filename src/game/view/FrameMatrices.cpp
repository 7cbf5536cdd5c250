/*
 * Each step applies after the ones before it, so moving the pivot to the origin first and back
 * last keeps it fixed.
 */
#include "game/view/FrameMatrices.h"

#include "framework/geometry/QMath.h"

void FrameMatrices::rotateAndScale(QMatrix& t, float angle, float x, float y, float direction, float scaleX,
                                   float scaleY) {
    t.reset();
    t.translate(-x, -y);
    t.scale(direction == 1 ? scaleX : direction * scaleX, scaleY);
    t.rotate(angle * direction * QMath::RAD2DEG);
    t.translate(x, y);
}

// With y at 100, 130 becomes 30, -30, then 70.
void FrameMatrices::mirrorAbout(QMatrix& m, float y) {
    m.reset();
    m.translate(0, -y);
    m.scale(1, -1);
    m.translate(0, y);
}
