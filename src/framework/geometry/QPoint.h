#pragma once

#include <cstdint>

// An integer point. Value semantics; no invariants.
struct QPoint {
    int32_t x = 0;
    int32_t y = 0;

    QPoint() = default;
    QPoint(int32_t px, int32_t py) : x(px), y(py) {}

    // Each product is truncated toward zero, so scaling never rounds a
    // negative coordinate away from the origin: (3, -3) * 0.5 is (1, -1).
    QPoint multiplied(float m) const {
        return QPoint(static_cast<int32_t>(static_cast<float>(x) * m), static_cast<int32_t>(static_cast<float>(y) * m));
    }
    QPoint added(QPoint p) const { return QPoint(x + p.x, y + p.y); }
    QPoint substracted(QPoint p) const { return QPoint(x - p.x, y - p.y); }

    bool operator==(const QPoint&) const = default;
};
