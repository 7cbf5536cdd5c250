/*
 * Builds one matrix from rotation, zoom and pan and gives it to the painter before the menu is
 * drawn. The setters only store values, which the next preProcess picks up.
 */
#include "framework/menus/QMatrixTransform.h"

#include "framework/graphics/QPainter.h"

void QMatrixTransform::preProcess(QPainter& painter, const QRect& r, float p) {
    const float ox = static_cast<float>(r.x) + m_centerX * static_cast<float>(r.w);
    const float oy = static_cast<float>(r.y) + m_centerY * static_cast<float>(r.h);
    // Each operation acts after the ones before it on a point of the menu.
    QMatrix m;
    // Moves the origin to (0, 0), so that rotation and zoom leave that point in place; the last
    // translate moves it back.
    m.translate(-ox, -oy);
    if (m_angle != 0) m.rotate(m_angle * p);
    if (m_zoom != 1) {
        // A zoom of 3 gives a scale of 3 at position 0, 2 at 0.5 and 1 at 1.
        const float z = 1 + (1 - p) * (m_zoom - 1);
        m.scale(z, z);
    }
    if (m_panX != 0 || m_panY != 0) {
        // Coming after the scale, the pan is not enlarged by the zoom.
        m.translate(m_panX * static_cast<float>(r.w) * (1 - p), m_panY * static_cast<float>(r.h) * (1 - p));
    }
    m.translate(ox, oy);
    painter.setPreMatrix(m);
}

QMatrixTransform& QMatrixTransform::setPan(float x, float y) {
    m_panX = x;
    m_panY = y;
    return *this;
}

QMatrixTransform& QMatrixTransform::setZoom(float zoom) {
    m_zoom = zoom;
    return *this;
}

QMatrixTransform& QMatrixTransform::setRotate(float angle) {
    m_angle = angle;
    return *this;
}

QMatrixTransform& QMatrixTransform::setOrigin(float x, float y) {
    m_centerX = x;
    m_centerY = y;
    return *this;
}
