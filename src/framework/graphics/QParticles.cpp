/*
 * Ages a particle list in whole ticks and draws it, passing over particles whose age is still
 * negative, so a delayed start stays hidden.
 */
#include "framework/graphics/QParticles.h"

#include <algorithm>

void QParticles::onTick(int ticks) {
    for (int t = 0; t < ticks; ++t) {
        auto dead = std::remove_if(particles.begin(), particles.end(),
                                   [this](QParticle& p) { return p.onTick(m_gravity, m_drag); });
        particles.erase(dead, particles.end());
    }
}

void QParticles::draw(QPainter& painter) const {
    for (const QParticle& p : particles)
        if (p.ticks >= 0) p.draw(painter);
}
