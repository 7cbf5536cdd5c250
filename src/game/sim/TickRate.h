#pragma once

// Per-tick constants tuned for 50 ticks per second are multiplied by this
// single-precision factor.
inline constexpr float FPS_MUL = 0.83333f;
