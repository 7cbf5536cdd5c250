#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// How many fragments a frame shaded per pixel of the screen, measured by
// drawing every quad and mesh additively in one constant step of red (one
// unit of 255 per fragment) and reading the counts back. Offscreen passes
// (the mini-map, reflections) count towards the mean as well: their pixels
// cost fill just the same.
struct OverdrawFigures {
    bool measured = false;
    double mean = 0;           // fragments per screen pixel, offscreen passes included
    int max = 0;               // the most fragments on one screen pixel (at most 255)
    double offscreenMean = 0;  // the part of the mean drawn into offscreen targets
};

// Sums the counts (red channel) of RGBA pixels.
uint64_t sumOverdrawCounts(const std::vector<uint8_t>& rgba);
int maxOverdrawCount(const std::vector<uint8_t>& rgba);

// Turns counts into a heat map in place: black for none, then blue, green,
// yellow, red and white as layers pile up (white from 8 layers on).
void paintOverdrawHeatMap(std::vector<uint8_t>& rgba);

}  // namespace platform
