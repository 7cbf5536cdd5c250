#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/geometry/QSize.h"

class QBitmap;
class QParticles;

// The burst of star particles over a completed mission: stars fly out from
// the middle of the screen in every direction, fall a little, grow, and
// fade out, some after a short delay.
namespace StarBurst {

inline constexpr float FPS = 60;

// 30 stars for each star earned in the run, and 20 more.
inline int particleCount(int stars) { return 30 * stars + 20; }

// The particles are thrown along an angle in radians; their sprites turn in
// degrees. This is the one place that converts.
float spriteDegrees(float radians);

// `random` gives the game's deterministic sequence; four values a particle.
std::unique_ptr<QParticles> create(int count, QSize display, std::shared_ptr<QBitmap> star,
                                   const std::function<int64_t()>& random);

}  // namespace StarBurst
