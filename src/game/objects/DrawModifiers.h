#pragma once

// What an object changes about its own drawing: opacity and scale. The scene
// presets one record per object and lets the object fold its factors in.
struct DrawModifiers {
    DrawModifiers() = default;
    DrawModifiers(float alpha, float scale) : alpha(alpha), scaleX(scale), scaleY(scale) {}

    void reset() {
        alpha = 1;
        scaleX = 1;
        scaleY = 1;
    }

    float alpha = 1;
    float scaleX = 1;
    float scaleY = 1;
};
