/*
 * Builds a set of star particles that all start at the display's centre, with direction, speed,
 * lifetime and starting tick drawn from the caller's random sequence.
 */
#include "game/screens/StarBurst.h"

#include <cmath>

#include "framework/graphics/QParticles.h"

namespace StarBurst {

namespace {
constexpr float PI = 3.1415927f;
}

float spriteDegrees(float radians) { return radians * 180 / PI; }

std::unique_ptr<QParticles> create(int count, QSize display, std::shared_ptr<QBitmap> star,
                                   const std::function<int64_t()>& random) {
    const float w = static_cast<float>(display.width), h = static_cast<float>(display.height);
    auto particles = std::make_unique<QParticles>(0.0001f * h, 0.995f);
    const int fps = static_cast<int>(FPS);
    const QPointF centre(static_cast<float>(display.width / 2), static_cast<float>(display.height / 2));
    for (int i = 0; i < count; ++i) {
        // Separate declarators run left to right, so the same sequence always gives the same
        // burst.
        const int64_t r1 = random(), r2 = random(), r3 = random(), r4 = random();
        const float angle = static_cast<float>(r1 % 1000) * 2 * PI / 1000;
        // From 0.1 to 0.999 of half a percent of the display width.
        const float speed = 0.005f * w * (static_cast<float>(r2 % 900) / 1000 + 0.1f);
        QParticle particle(star, centre, QPointF(std::sin(angle) * speed, std::cos(angle) * speed),
                           static_cast<int>((fps + r3 % fps) * 3));
        particle.angle = spriteDegrees(angle);
        // With r4 % fps at 20 the count starts at -60; the range is -177 to 0.
        particle.ticks = -static_cast<int>(r4 % fps) * 3;
        particle.scale = 0.35f;
        particle.scaleMul = 1.013f;
        particles->add(std::move(particle));
    }
    return particles;
}

}  // namespace StarBurst
