#pragma once

#include <cmath>

// A float point or 2-D vector. The verbs change the point in place; the
// participles return a new value and leave the point as it was.
struct QPointF {
    float x = 0;
    float y = 0;

    QPointF() = default;
    QPointF(float px, float py) : x(px), y(py) {}

    void multiply(float m) {
        x *= m;
        y *= m;
    }
    QPointF multiplied(float m) const { return QPointF(x * m, y * m); }

    void add(float px, float py) {
        x += px;
        y += py;
    }
    void add(QPointF p) { add(p.x, p.y); }
    QPointF added(QPointF p) const { return QPointF(x + p.x, y + p.y); }

    void substract(float px, float py) {
        x -= px;
        y -= py;
    }
    void substract(QPointF p) { substract(p.x, p.y); }
    QPointF substracted(QPointF p) const { return QPointF(x - p.x, y - p.y); }

    float dot(QPointF v) const { return x * v.x + y * v.y; }

    // The projection of this vector onto v. A zero v divides by zero and gives
    // non-finite components: callers only project onto real directions.
    QPointF crossed(QPointF v) const { return v.multiplied(dot(v) / (v.x * v.x + v.y * v.y)); }

    // The projection onto v when v is already of unit length; v is not
    // normalised, so any other length scales the result by |v|^2.
    QPointF crossUnit(QPointF v) const { return v.multiplied(dot(v)); }

    float length() const { return std::sqrt(x * x + y * y); }

    bool operator==(const QPointF&) const = default;
};
