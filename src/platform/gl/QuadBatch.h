#pragma once

#include <vector>

#include "platform/gl/MatrixMath.h"
#include "platform/host.h"

namespace platform {

// What the shaders read per vertex: the clip-space position without depth,
// the texture coordinate and the tint.
struct GlVertex {
    float x, y, w;
    float u, v;
    float red, green, blue, alpha;
};

// Quads waiting to go to the GPU together. They share a texture and a
// material; each carries its own transform and colour in its vertices, so
// changing those between quads does not break the batch.
class QuadBatch {
public:
    // Four vertices a quad and 16-bit indices: at most 16384 quads a call.
    static constexpr int MAX_QUADS = 8192;

    bool empty() const { return m_vertices.empty(); }
    bool full() const { return quadCount() >= MAX_QUADS; }
    bool holds(TextureHandle texture, Material material) const {
        return !empty() && texture == m_texture && material == m_material;
    }
    void start(TextureHandle texture, Material material);
    void clear() { m_vertices.clear(); }

    void addQuad(const Matrix4x4& clipFromModel, const Rect& destination, const Rect& source, const Colour& colour);
    // The four vertices of one quad, in the order quadIndices draws them.
    static void appendQuad(std::vector<GlVertex>& vertices, const Matrix4x4& clipFromModel, const Rect& destination,
                           const Rect& source, const Colour& colour);

    TextureHandle texture() const { return m_texture; }
    // Whether every quad of the batch has a fully opaque colour.
    bool opaqueColours() const { return m_opaqueColours; }
    Material material() const { return m_material; }
    const std::vector<GlVertex>& vertices() const { return m_vertices; }
    int quadCount() const { return static_cast<int>(m_vertices.size() / 4); }

    // Two triangles a quad, in the vertex order addQuad writes.
    static std::vector<uint16_t> quadIndices(int quads);

private:
    std::vector<GlVertex> m_vertices;
    TextureHandle m_texture = 0;
    Material m_material = Material::Default;
    bool m_opaqueColours = true;
};

}  // namespace platform
