#pragma once

#include "framework/geometry/QPoint.h"
#include "framework/geometry/QPointF.h"
#include "framework/geometry/QSize.h"
#include "framework/geometry/QSizeF.h"

// A float rectangle: top-left corner and size, half-open like QRect (left and
// top edges inside, right and bottom outside). Never normalised.
struct QRectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    QRectF() = default;
    QRectF(float px, float py, float pw, float ph) : x(px), y(py), w(pw), h(ph) {}
    QRectF(QPointF p, QSizeF s) : QRectF(p.x, p.y, s.width, s.height) {}
    QRectF(QPointF p, QSize s) : QRectF(p.x, p.y, static_cast<float>(s.width), static_cast<float>(s.height)) {}
    QRectF(QPoint p, QSize s)
        : QRectF(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(s.width),
                 static_cast<float>(s.height)) {}

    void set(float px, float py, float pw, float ph) {
        x = px;
        y = py;
        w = pw;
        h = ph;
    }

    QSizeF size() const { return QSizeF(w, h); }
    QPointF center() const { return QPointF(x + w * 0.5f, y + h * 0.5f); }

    // Every comparison with NaN is false, so a NaN coordinate is outside.
    bool inside(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool inside(QPointF p) const { return inside(p.x, p.y); }

    bool operator==(const QRectF&) const = default;
};
