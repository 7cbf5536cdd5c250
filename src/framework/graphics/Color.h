#pragma once

#include "platform/host.h"

// A colour as four floats from 0 to 1. Alpha is the opacity.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return Color(1, 1, 1, 1); }

    // Channel by channel, as a tint applies to what it tints.
    constexpr Color multiplied(const Color& c) const { return Color(r * c.r, g * c.g, b * c.b, a * c.a); }

    platform::Colour toPlatform() const { return platform::Colour{r, g, b, a}; }

    bool operator==(const Color&) const = default;
};
