#pragma once

#include <vector>

#include "framework/graphics/QParticle.h"

// A list of particles sharing gravity (added to the vertical speed every
// tick, y downward) and drag (a factor on both speed components every tick).
class QParticles {
public:
    QParticles(float gravity, float drag) : m_gravity(gravity), m_drag(drag) {}

    void add(QParticle particle) { particles.push_back(std::move(particle)); }
    // Ticks every particle `ticks` times, in list order, dropping the dead.
    void onTick(int ticks);
    void draw(QPainter& painter) const;

    float gravity() const { return m_gravity; }
    float drag() const { return m_drag; }

    std::vector<QParticle> particles;

private:
    float m_gravity;
    float m_drag;
};
