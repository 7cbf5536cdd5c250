#pragma once

#include "framework/geometry/QRect.h"

class QPainter;

// Changes how a menu is drawn as a function of its interpolated transform
// position (usually 0 to 1; oscillating interpolators give -1 to 1). The
// menu saves the painter before preProcess and restores it after postProcess.
class QTransform {
public:
    virtual ~QTransform() = default;
    virtual void preProcess(QPainter& painter, const QRect& rect, float transformPosition) = 0;
    virtual void postProcess(QPainter& painter, const QRect& rect, float transformPosition) = 0;
};
