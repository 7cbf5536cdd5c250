#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/QuadBatch.h"

namespace platform {

// The clip mask of one target: the convex pieces drawn with the mask
// material since its depth was last cleared. A masked draw shows nowhere a
// piece covers. Its triangles are cut against the pieces on the CPU, so the
// window needs no depth buffer: a depth-tested draw and a mask drawn before
// every clipped object cost more fragments than the objects themselves, and
// a software rasteriser keeps its quickest paths only without depth.
//
// Everything is in clip space (x, y, w) under the target's projection. Cuts
// are made there, so texture coordinates and colours stay correct under
// perspective, as the GL's own clipping keeps them.
class ClipMask {
public:
    void clear() { m_pieces.clear(); }
    bool empty() const { return m_pieces.empty(); }
    size_t pieceCount() const { return m_pieces.size(); }

    // A quad's corners in QuadBatch order (top left, top right, bottom left,
    // bottom right): one piece.
    void addQuad(const GlVertex* corners);
    // Any triangles: one piece each.
    void addTriangles(const GlVertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount);

    // The visible parts of the triangles, appended to the output as new
    // triangles (a triangle the mask leaves alone comes out as it went in).
    // False when the parts would need more vertices than 16-bit indices
    // reach: the rest is left out.
    bool cut(const GlVertex* vertices, const uint16_t* indices, size_t indexCount, std::vector<GlVertex>& outVertices,
             std::vector<uint16_t>& outIndices) const;

    // A convex polygon of clip space (a triangle or a quad) and the planes
    // through the eye that bound it, each positive inside. Fixed in size: a
    // clip is set before every clipped object, and must not allocate.
    struct Piece {
        struct Plane {
            float x, y, w;
        };
        std::array<Plane, 4> edges;
        size_t edgeCount = 0;
    };

private:
    void addPiece(const GlVertex* corners, size_t count);
    // Whether the triangle lies wholly outside one edge of every piece: the
    // mask leaves it whole.
    bool untouched(const GlVertex& a, const GlVertex& b, const GlVertex& c) const;

    std::vector<Piece> m_pieces;
    // The parts of the triangle being cut, kept between cuts.
    mutable std::vector<std::vector<GlVertex>> m_parts, m_rest;
};

}  // namespace platform
