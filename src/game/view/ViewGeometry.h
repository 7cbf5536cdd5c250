#pragma once

#include <algorithm>
#include <cmath>

// The arithmetic the mission view is laid out by, kept apart from the
// drawing so that it can be checked on its own. H is the view height, s the
// world scale.
struct ViewGeometry {
    // Zooms out as the player climbs (y is negative above the water). A
    // plane sinking below the water counts as on it: deeper than 25 x s the
    // divisor would reach zero and then flip the view to its widest.
    static float zoom(float H, float s, float playerY) {
        const float y = std::min(playerY, 0.0f);
        return std::min(1.0f, std::max(0.2f, 0.4f * H / (20 * s - 0.8f * y) + 0.2f));
    }
    static float horizon(float H, float z) { return 0.35f * H + 0.25f * H / z; }
    // How far the whole view is raised so that the water line, waterY on
    // the screen, stays above the controls' top edge (controlsTop), while
    // the plane, playerY on the screen, stays below planeTop, the lowest
    // edge of the heads-up display. Low flight thus keeps the ground and
    // its targets clear of the buttons; high up the ground sinks, and the
    // view is lowered (a negative lift) rather than let the plane climb
    // under the display or off the top, where the raiders fly.
    static float lift(float waterY, float controlsTop, float playerY, float planeTop) {
        return std::min(playerY - planeTop, std::max(0.0f, waterY - controlsTop));
    }
    // The screen row of the ground row's baseline, and of world y = 0 (both
    // before the zoom, which scales about the horizon).
    static float groundBaseline(float cy, float s) { return cy + 10 * s + 30 * s; }
    static float waterLine(float cy, float s) { return groundBaseline(cy, s) + 18 * s; }
    // Deeper objects (z < 0) shrink toward half size at -200; nearer ones grow.
    static float depthScale(float z) { return z >= 0 ? 1 + 0.005f * z : 200 / (200 - z); }
    // Near objects pass by faster than the ground: their distance from the
    // view centre is stretched.
    static float parallaxX(float sx, float z, float centerX) {
        return z > 100 ? (z + 200) * (sx - centerX) / 300 + centerX : sx;
    }
    // How far a shake moves the view this tick: it swells over the first 15
    // ticks and fades over the last 15.
    static int shakeOffset(int shakeTicks, int shakeLength, int tickCount, float H) {
        if (shakeTicks < 1) return 0;
        const float amplitude = static_cast<float>(std::min(15, std::min(shakeTicks, shakeLength - shakeTicks)));
        return static_cast<int>(amplitude * 0.05f * H * std::sin(static_cast<float>(tickCount) * 4000.0f / 60.0f) /
                                60.0f);
    }
    // The fuel needle, degrees: -55 empty, +55 full.
    static float needleAngle(float fuel, float capacity) { return ((capacity > 0 ? fuel / capacity : 0) - 0.5f) * 110; }
    // The fuel gauge pulses while the player is refuelled.
    static float refuelScale(float reloading) { return 1 + 0.1f * std::sin(6 * reloading); }
    // A world x on the mini-map, which shows the terrain at 1/50.
    static int mapX(float x, float worldWidth, int mapLeft) {
        return static_cast<int>(std::clamp(x, 0.0f, worldWidth) * 0.02f + static_cast<float>(mapLeft));
    }
};
