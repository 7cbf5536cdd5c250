#pragma once

#include "framework/graphics/Color.h"
#include "platform/host.h"

// A shader of the drawing layer with the colour it tints by.
struct QMaterial {
    platform::Material shader = platform::Material::Default;
    Color color = Color::white();
};
