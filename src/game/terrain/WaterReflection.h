#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

// The reflection of a ground tile in the sea, as water shows it: cut into
// thin rows that ripple sideways and fade out with depth, so that the
// runway's mirror image reads as a shimmer below the shore, never as a
// second runway.
//
// Rows are counted on a grid from the mirror line, so neighbouring tiles
// ripple alike and join without a seam; rows deeper than the fade depth are
// not drawn at all, which makes the water cheaper than a whole mirror copy.
class WaterReflection {
public:
    // One linear run of destination rows (drawn above the mirror line before
    // the mirror matrix turns them over) and the image rows it shows.
    struct Section {
        float top = 0, bottom = 0;  // destination rows, top < bottom
        float sourceTop = 0, sourceBottom = 0;
    };
    // Lengths in reference pixels (a 360 px high screen).
    static constexpr float ROW = 3;          // height of one rippling row
    static constexpr float FADE_DEPTH = 30;  // depth at which it has faded out
    static constexpr float RIPPLE = 2;       // widest sideways shift, at depth

    // worldPerReference: world pixels per reference pixel.
    explicit WaterReflection(float worldPerReference = 1) : m_unit(worldPerReference) {}

    // How much of the reflection shows at depth (world pixels below the
    // mirror line): 1 at the line, falling to 0 at the fade depth.
    float fade(float depth) const;
    // The sideways shift of grid row `row` (0 at the mirror line).
    float ripple(int row) const;

    // The triangles of one tile's reflection: x, width and the image size in
    // logical pixels, mirrorY the line the rows are counted from. Texture
    // coordinates are the image's own (0..1, v from the bottom); the caller
    // maps them onto its texture.
    void build(float x, float width, float imageWidth, float imageHeight, float mirrorY, const Section* sections,
               size_t sectionCount, std::vector<platform::MeshVertex>& vertices, std::vector<uint16_t>& indices) const;

private:
    float m_unit;
};
