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
    // Clouds stay inside one parallax band each: a cloud crossing a band
    // edge would be torn apart when the bands scroll at different speeds.
    struct CloudBand {
        float top = 0, bottom = 0;  // rows
        int count = 0;
        float size = 1;  // width factor of its clouds
    };
    std::vector<CloudBand> cloudBands;
    unsigned cloudLight = 0xffffff;
    unsigned cloudShade = 0xd8e4f0;
    float cloudAlpha = 0.85f;
    unsigned sun = 0;  // 0: no sun disc
    float sunX = 0.7f, sunY = 0.8f, sunRadius = 40;
    // The glow's outer radius in sun radii: sun and glow stay inside one
    // band, as the clouds do.
    float sunGlow = 5;
    uint32_t seed = 1;
};

// A sky: the vertical gradient, an optional sun glow and flat-shaded cloud
// banks. It wraps around horizontally (clouds leaving one edge come back at
// the other), because the game draws it three times side by side.
Image paintSky(const SkyStyle& style);
