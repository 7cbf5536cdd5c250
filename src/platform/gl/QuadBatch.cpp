/*
 * Gathers quads as vertices already transformed to clip space, which is what lets quads with
 * different matrices share one draw. A batch begins with start, which fixes texture and material,
 * and grows by addQuad. The index list is made separately and depends only on the number of quads,
 * so it fits any batch of that size.
 */
#include "platform/gl/QuadBatch.h"

namespace platform {

void QuadBatch::start(TextureHandle texture, Material material) {
    m_vertices.clear();
    m_texture = texture;
    m_material = material;
    m_opaqueColours = true;
}

void QuadBatch::addQuad(const Matrix4x4& m, const Rect& d, const Rect& s, const Colour& c) {
    // Written as a negation so that a NaN alpha counts as not opaque. One such quad settles it for
    // the batch until the next start.
    if (!(c.alpha >= 1)) m_opaqueColours = false;
    appendQuad(m_vertices, m, d, s, c);
}

void QuadBatch::appendQuad(std::vector<GlVertex>& vertices, const Matrix4x4& m, const Rect& d, const Rect& s,
                           const Colour& c) {
    // The destination's top edge (smaller y) shows the top of the source,
    // which in texture coordinates is the larger v.
    ClipPoint topLeft = transformed(m, d.x, d.y, 0);
    ClipPoint topRight = transformed(m, d.x + d.width, d.y, 0);
    ClipPoint bottomLeft = transformed(m, d.x, d.y + d.height, 0);
    ClipPoint bottomRight = transformed(m, d.x + d.width, d.y + d.height, 0);
    float left = s.x, right = s.x + s.width, bottom = s.y, top = s.y + s.height;
    auto vertex = [&c](const ClipPoint& p, float u, float v) {
        return GlVertex{p.x, p.y, p.w, u, v, c.red, c.green, c.blue, c.alpha};
    };
    vertices.push_back(vertex(topLeft, left, top));
    vertices.push_back(vertex(topRight, right, top));
    vertices.push_back(vertex(bottomLeft, left, bottom));
    vertices.push_back(vertex(bottomRight, right, bottom));
}

std::vector<uint16_t> QuadBatch::quadIndices(int quads) {
    std::vector<uint16_t> indices;
    indices.reserve(static_cast<size_t>(quads) * 6);
    for (int quad = 0; quad < quads; ++quad) {
        auto first = static_cast<uint16_t>(quad * 4);
        // The triangles share the edge from top right to bottom left. Quad 2 starts at vertex 8
        // and gives 8, 9, 10 and 10, 9, 11.
        for (int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(first + corner));
    }
    return indices;
}

}  // namespace platform
