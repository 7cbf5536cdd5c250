#pragma once

#include "framework/menus/QTransform.h"

// Zoom, pan and rotation about an origin in the menu's rectangle. At position
// 1 zoom and pan vanish and the full rotation applies; at 0 the menu is scaled
// by the zoom and shifted by the whole pan, unrotated.
class QMatrixTransform : public QTransform {
public:
    void preProcess(QPainter& painter, const QRect& rect, float transformPosition) override;
    void postProcess(QPainter&, const QRect&, float) override {}

    // Offset as a fraction of the rectangle's size.
    QMatrixTransform& setPan(float x, float y);
    QMatrixTransform& setZoom(float zoom);
    // Degrees.
    QMatrixTransform& setRotate(float angle);
    // The origin as a fraction of the rectangle.
    QMatrixTransform& setOrigin(float x, float y);

    float m_zoom = 1;
    float m_centerX = 0.5f, m_centerY = 0.5f;
    float m_panX = 0, m_panY = 0;
    float m_angle = 0;
};
