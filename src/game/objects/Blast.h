#pragma once

#include "framework/geometry/PointF3.h"

class World;

// What a blast of a given weight (a model's "blow") throws out, in the order
// a player sees it: a white-hot flash, fireballs that swell and shrink, a
// shock ring, charred debris that flies up and falls, then dark smoke that
// rises once the fire is out.
//
// Sizes are in reference pixels (a 360 px high screen at full zoom). The
// weight grows a blast only up to a cap, so even a destroyer's blast leaves
// the plane in sight: nothing see-through grows past MAX_SEE_THROUGH, well
// under a third of the screen.
namespace blast {

inline constexpr float MAX_SEE_THROUGH = 110;
// The heaviest weight that still makes a blast bigger.
inline constexpr float HEAVIEST = 2.5f;

// The factor a weight grows a blast by: 1 for a weight of 1, at most 1.6.
float sizeFactor(float weight);

// The models it uses are "explosion" (the flash), "blow" (fireballs),
// "effect/shock_ring", "effect/debris" and "effect/puff_dark"; a missing one
// is left out.
void explode(World& world, float weight, const PointF3& pos);

// The same blast drawn from its own generator seeded with `seed`, taking no
// draw from the shared one: for explosions (a bomb's) whose draws from the
// shared generator are already fixed by what came before.
void explodeSeeded(World& world, float weight, const PointF3& pos, unsigned seed);

}  // namespace blast
