#pragma once

#include "framework/menus/QTransform.h"

// The position is the opacity: it replaces what the painter had, so a menu at
// position 0 is invisible whatever is drawn around it.
class QFadeTransform : public QTransform {
public:
    void preProcess(QPainter& painter, const QRect& rect, float transformPosition) override;
    void postProcess(QPainter&, const QRect&, float) override {}
};
