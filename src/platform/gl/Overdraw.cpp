/*
 * Reads fragment counts from the red byte of RGBA pixels, as a sum, as a maximum or as colours to
 * look at. Painting overwrites the counts, so any figures must be taken from the buffer before it.
 */
#include "platform/gl/Overdraw.h"

#include <algorithm>
#include <array>

namespace platform {

uint64_t sumOverdrawCounts(const std::vector<uint8_t>& rgba) {
    // 64 bits, since 32 would overflow at about 16.8 million pixels of count 255.
    uint64_t sum = 0;
    // The i + 3 bound skips an incomplete last pixel and copes with an empty buffer.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) sum += rgba[i];
    return sum;
}

int maxOverdrawCount(const std::vector<uint8_t>& rgba) {
    int most = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) most = std::max(most, int(rgba[i]));
    return most;
}

void paintOverdrawHeatMap(std::vector<uint8_t>& rgba) {
    // One colour per count, 0 to 8 and beyond.
    static constexpr std::array<std::array<uint8_t, 3>, 9> RAMP = {{{0, 0, 0},
                                                                    {20, 30, 110},
                                                                    {30, 90, 200},
                                                                    {30, 170, 120},
                                                                    {120, 210, 40},
                                                                    {230, 220, 40},
                                                                    {240, 140, 30},
                                                                    {220, 40, 30},
                                                                    {255, 255, 255}}};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Counts past the table share its last entry: 3 picks {30, 170, 120}, while 12 is cut to 8
        // and gives white.
        const auto& colour = RAMP[std::min<size_t>(rgba[i], RAMP.size() - 1)];
        rgba[i] = colour[0];
        rgba[i + 1] = colour[1];
        rgba[i + 2] = colour[2];
        rgba[i + 3] = 255;
    }
}

}  // namespace platform
