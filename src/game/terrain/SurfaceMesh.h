#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/terrain/RowGradient.h"
#include "platform/host.h"

// One image of the near strip as the triangles of its element, which is laid
// in perspective from the viewer to the horizon: the image's rows of one
// colour as strips of vertex colours, and only its patches (the streaks on
// the water, the tufts on the fields) textured. The near strip fills the
// lower third of the screen; drawn this way nearly all of it needs no
// texture sampling, and the picture stays the one bilinear filtering gives,
// since the GL interpolates colours in perspective as it does texture
// coordinates.
class SurfaceMesh {
public:
    // The element's quad: its corners at the image's bottom left, bottom
    // right, top left and top right (texture coordinates (0, 0), (1, 0),
    // (0, 1), (1, 1)).
    using Quad = std::array<platform::MeshVertex, 4>;

    // The mesh of an opaque image's gradient, its strips cut at `cuts`
    // (0 ... 1 from the image's top; both ends included): cutting every
    // image of a strip at the same places leaves no seam where two meet.
    // An image the gradient does not fit, or a translucent one, is textured
    // whole in those strips.
    static SurfaceMesh of(const RowGradient& gradient, const std::vector<float>& cuts, const Quad& quad);

    bool usable() const { return !colourIndices.empty() || !patchIndices.empty(); }

    // Untextured, coloured as the rows; drawn first.
    std::vector<platform::MeshVertex> colours;
    std::vector<uint16_t> colourIndices;
    // White, with texture coordinates on the image (0 ... 1, from its bottom
    // left); drawn over the colours.
    std::vector<platform::MeshVertex> patches;
    std::vector<uint16_t> patchIndices;
};
