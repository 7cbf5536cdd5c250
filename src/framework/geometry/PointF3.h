/*
 * Holds three floats with vector arithmetic: the verbs change the point in place, the participles
 * return a new one and leave it alone.
 */
#pragma once

#include <cmath>

// A world position or 3-D vector; z is depth, larger is nearer the viewer.
struct PointF3 {
    static const PointF3 ZERO;

    float x = 0;
    float y = 0;
    float z = 0;

    PointF3() = default;
    constexpr PointF3(float px, float py, float pz) : x(px), y(py), z(pz) {}
    PointF3(const PointF3&) = default;
    PointF3& operator=(const PointF3&) = default;

    void set(const PointF3& p) { *this = p; }

    void add(float px, float py, float pz) {
        x += px;
        y += py;
        z += pz;
    }
    // The coordinates are passed by value, so p.add(p) doubles p: (1, 2, 3) becomes (2, 4, 6).
    void add(const PointF3& p) { add(p.x, p.y, p.z); }
    PointF3 added(float px, float py, float pz) const { return PointF3(x + px, y + py, z + pz); }
    PointF3 added(const PointF3& p) const { return added(p.x, p.y, p.z); }

    void substract(float px, float py, float pz) {
        x -= px;
        y -= py;
        z -= pz;
    }
    void substract(const PointF3& p) { substract(p.x, p.y, p.z); }
    PointF3 substracted(const PointF3& p) const { return PointF3(x - p.x, y - p.y, z - p.z); }

    void multiply(float m) {
        x *= m;
        y *= m;
        z *= m;
    }
    PointF3 multiplied(float m) const { return PointF3(x * m, y * m, z * m); }

    // Length of the vector. The distance between two points is
    // a.substracted(b).dist().
    float dist() const { return std::sqrt(x * x + y * y + z * z); }

    // Exact, component by component: 0 equals -0, and a point holding NaN differs even from
    // itself.
    bool operator==(const PointF3&) const = default;
};

// Defined out here because the type is still incomplete inside its own body; constexpr, so it is
// ready before any dynamic initialisation.
inline constexpr PointF3 PointF3::ZERO{0, 0, 0};
