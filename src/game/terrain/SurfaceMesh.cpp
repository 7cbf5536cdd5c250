#include "game/terrain/SurfaceMesh.h"

#include <algorithm>

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The point of the quad at texture coordinates (s, t), with colour c.
platform::MeshVertex pointOf(const SurfaceMesh::Quad& quad, float s, float t, const platform::Colour& c) {
    auto along = [s, t, &quad](float platform::MeshVertex::*field) {
        const float bottom = lerp(quad[0].*field, quad[1].*field, s), top = lerp(quad[2].*field, quad[3].*field, s);
        return lerp(bottom, top, t);
    };
    return platform::MeshVertex{along(&platform::MeshVertex::x),
                                along(&platform::MeshVertex::y),
                                along(&platform::MeshVertex::z),
                                s,
                                t,
                                c.red,
                                c.green,
                                c.blue,
                                c.alpha};
}

// The quad of the image rectangle left ... right, top ... bottom (fractions
// of its width and height, from its top left).
void addRectangle(const SurfaceMesh::Quad& quad, float left, float top, float right, float bottom,
                  const platform::Colour& upper, const platform::Colour& lower,
                  std::vector<platform::MeshVertex>& vertices, std::vector<uint16_t>& indices) {
    const auto first = static_cast<uint16_t>(vertices.size());
    // Texture rows count from the bottom.
    vertices.push_back(pointOf(quad, left, 1 - top, upper));
    vertices.push_back(pointOf(quad, right, 1 - top, upper));
    vertices.push_back(pointOf(quad, left, 1 - bottom, lower));
    vertices.push_back(pointOf(quad, right, 1 - bottom, lower));
    for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(first + corner));
}

}  // namespace

SurfaceMesh SurfaceMesh::of(const RowGradient& gradient, const std::vector<float>& cuts, const Quad& quad) {
    SurfaceMesh mesh;
    if (cuts.size() < 2 || 4 * (cuts.size() + gradient.patches().size()) > platform::MAX_MESH_VERTICES) return mesh;
    const platform::Colour white{};
    // An image that is not its gradient is textured whole, in the same
    // strips as the others.
    if (!gradient.usable() || !gradient.opaque()) {
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            if (cuts[i + 1] > cuts[i])
                addRectangle(quad, 0, cuts[i], 1, cuts[i + 1], white, white, mesh.patches, mesh.patchIndices);
        return mesh;
    }
    const float w = static_cast<float>(gradient.width()), h = static_cast<float>(gradient.height());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float top = cuts[i], bottom = cuts[i + 1];
        if (bottom > top)
            addRectangle(quad, 0, top, 1, bottom, gradient.colourAt(top * h), gradient.colourAt(bottom * h),
                         mesh.colours, mesh.colourIndices);
    }
    // An opaque image's gradient lies whole under its patches.
    for (const RowGradient::Patch& p : gradient.patches()) {
        const float left = std::max(p.left, 0.0f) / w, right = std::min(p.right, w) / w;
        const float top = std::max(p.top, 0.0f) / h, bottom = std::min(p.bottom, h) / h;
        if (left < right && top < bottom)
            addRectangle(quad, left, top, right, bottom, white, white, mesh.patches, mesh.patchIndices);
    }
    return mesh;
}
