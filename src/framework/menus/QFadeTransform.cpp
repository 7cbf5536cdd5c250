/*
 * Turns the interpolated transform position straight into the painter's opacity before a menu
 * draws.
 */
#include "framework/menus/QFadeTransform.h"

#include "framework/graphics/QPainter.h"

void QFadeTransform::preProcess(QPainter& painter, const QRect&, float transformPosition) {
    painter.setOpacity(transformPosition);
}
