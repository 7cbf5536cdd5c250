#include "platform/gl/ClipMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace platform {

namespace {

using Polygon = std::vector<GlVertex>;
using Plane = ClipMask::Piece::Plane;

float distance(const Plane& plane, const GlVertex& v) { return plane.x * v.x + plane.y * v.y + plane.w * v.w; }

GlVertex between(const GlVertex& a, const GlVertex& b, float t) {
    auto mix = [t](float from, float to) { return from + (to - from) * t; };
    return GlVertex{mix(a.x, b.x),     mix(a.y, b.y),         mix(a.w, b.w),       mix(a.u, b.u),        mix(a.v, b.v),
                    mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), mix(a.alpha, b.alpha)};
}

// The plane through the eye and two corners: the edge between them, seen
// from every depth at once.
Plane through(const GlVertex& a, const GlVertex& b) {
    return Plane{a.y * b.w - a.w * b.y, a.w * b.x - a.x * b.w, a.x * b.y - a.y * b.x};
}

// The part of a convex polygon where side × distance is zero or more.
Polygon keep(const Polygon& polygon, const Plane& plane, float side) {
    Polygon kept;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const GlVertex& a = polygon[i];
        const GlVertex& b = polygon[(i + 1) % n];
        const float da = side * distance(plane, a), db = side * distance(plane, b);
        if (da >= 0) kept.push_back(a);
        if ((da > 0 && db < 0) || (da < 0 && db > 0)) kept.push_back(between(a, b, da / (da - db)));
    }
    if (kept.size() < 3) kept.clear();
    return kept;
}

// The polygon less the piece, as convex parts: what lies outside the first
// edge, then what lies inside it but outside the second, and so on.
void subtract(const Polygon& polygon, const ClipMask::Piece& piece, std::vector<Polygon>& out) {
    bool covered = true;
    for (size_t e = 0; e < piece.edgeCount; ++e) {
        const Plane& edge = piece.edges[e];
        float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
        for (const GlVertex& v : polygon) {
            const float d = distance(edge, v);
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        if (!(highest > 0)) {  // wholly outside this edge (or not a number): untouched
            out.push_back(polygon);
            return;
        }
        if (lowest < 0) covered = false;
    }
    if (covered) return;
    Polygon rest = polygon;
    for (size_t e = 0; e < piece.edgeCount; ++e) {
        const Plane& edge = piece.edges[e];
        Polygon outside = keep(rest, edge, -1);
        if (!outside.empty()) out.push_back(std::move(outside));
        rest = keep(rest, edge, 1);
        if (rest.empty()) return;
    }
}

// Twice the area of the corners as the screen shows them: positive when
// they run counter-clockwise.
float signedArea(const GlVertex* corners, size_t n) {
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const GlVertex& a = corners[i];
        const GlVertex& b = corners[(i + 1) % n];
        area += (a.x / a.w) * (b.y / b.w) - (b.x / b.w) * (a.y / a.w);
    }
    return area;
}

}  // namespace

void ClipMask::addQuad(const GlVertex* corners) {
    // Around the edge: top left, top right, bottom right, bottom left.
    const GlVertex around[] = {corners[0], corners[1], corners[3], corners[2]};
    addPiece(around, 4);
}

void ClipMask::addTriangles(const GlVertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount) {
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
        const GlVertex corners[] = {vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]};
        addPiece(corners, 3);
    }
}

void ClipMask::addPiece(const GlVertex* corners, size_t count) {
    // The painter's masks lie in the picture's plane; a corner at or behind
    // the eye has no place on the screen to cut at.
    for (size_t i = 0; i < count; ++i) {
        const GlVertex& c = corners[i];
        if (!(c.w > 0) || !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.w)) return;
    }
    const float area = signedArea(corners, count);
    if (!(std::fabs(area) > 0) || !std::isfinite(area)) return;
    Piece piece;
    const float inside = area > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < count; ++i) {
        const Plane edge = through(corners[i], corners[(i + 1) % count]);
        piece.edges[i] = Plane{inside * edge.x, inside * edge.y, inside * edge.w};
    }
    piece.edgeCount = count;
    m_pieces.push_back(piece);
}

bool ClipMask::untouched(const GlVertex& a, const GlVertex& b, const GlVertex& c) const {
    for (const Piece& piece : m_pieces) {
        bool outside = false;
        for (size_t e = 0; e < piece.edgeCount && !outside; ++e) {
            const Plane& edge = piece.edges[e];
            outside = !(distance(edge, a) > 0) && !(distance(edge, b) > 0) && !(distance(edge, c) > 0);
        }
        if (!outside) return false;
    }
    return true;
}

bool ClipMask::cut(const GlVertex* vertices, const uint16_t* indices, size_t indexCount,
                   std::vector<GlVertex>& outVertices, std::vector<uint16_t>& outIndices) const {
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        const GlVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        if (untouched(a, b, c)) {
            // Most triangles: no part to make, nothing to allocate.
            if (outVertices.size() + 3 > std::numeric_limits<uint16_t>::max()) return false;
            const auto first = static_cast<uint16_t>(outVertices.size());
            for (const GlVertex* v : {&a, &b, &c}) outVertices.push_back(*v);
            for (uint16_t k = 0; k < 3; ++k) outIndices.push_back(static_cast<uint16_t>(first + k));
            continue;
        }
        m_parts.assign(1, Polygon{a, b, c});
        for (const Piece& piece : m_pieces) {
            m_rest.clear();
            for (const Polygon& part : m_parts) subtract(part, piece, m_rest);
            std::swap(m_parts, m_rest);
            if (m_parts.empty()) break;
        }
        for (const Polygon& part : m_parts) {
            if (outVertices.size() + part.size() > std::numeric_limits<uint16_t>::max()) return false;
            const auto first = static_cast<uint16_t>(outVertices.size());
            outVertices.insert(outVertices.end(), part.begin(), part.end());
            for (size_t k = 1; k + 1 < part.size(); ++k) {
                outIndices.push_back(first);
                outIndices.push_back(static_cast<uint16_t>(first + k));
                outIndices.push_back(static_cast<uint16_t>(first + k + 1));
            }
        }
    }
    return true;
}

}  // namespace platform
