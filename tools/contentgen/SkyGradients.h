#pragma once

#include <string>
#include <vector>

#include "Image.h"

struct SkyStop {
    float at = 0;  // 0 at the top of the image, 1 at the horizon
    unsigned rgb = 0;
};

struct SkyStyle {
    int width = 1024;
    int height = 512;
    std::vector<SkyStop> stops;
    int clouds = 0;  // soft cloud banks
    unsigned cloudLight = 0xffffff;
    unsigned cloudShade = 0xd8e4f0;
    float cloudTop = 0.35f;  // band of the image the clouds live in
    float cloudBottom = 0.85f;
    float cloudAlpha = 0.85f;
    unsigned sun = 0;  // 0: no sun disc
    float sunX = 0.7f, sunY = 0.8f, sunRadius = 40;
    uint32_t seed = 1;
};

// A sky: the vertical gradient, an optional sun glow and flat-shaded cloud
// banks. It wraps around horizontally (clouds leaving one edge come back at
// the other), because the game draws it three times side by side.
Image paintSky(const SkyStyle& style);
