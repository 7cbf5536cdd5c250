/*
 * Collects the triangles of a clip mask and works out, for each masked draw, which part of the
 * depth buffer must be cleared and redrawn first. Adding triangles widens the box the mask
 * reaches; preparing a draw compares its box with that reach, with the pixels already written and
 * with the boxes already up to date. Nothing here calls the GL: the caller must carry out the
 * returned work before its draw, because it is recorded as done at once.
 */
#include "platform/gl/LazyClipMask.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

bool PixelBox::contains(const PixelBox& other) const {
    if (other.empty()) return true;
    return left <= other.left && bottom <= other.bottom && right >= other.right && top >= other.top;
}

PixelBox PixelBox::intersection(const PixelBox& other) const {
    // Boxes that do not meet give crossed sides, which count as empty: 0..4 and 6..9 give left 6,
    // right 4.
    return PixelBox{std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right),
                    std::min(top, other.top)};
}

PixelBox PixelBox::unionWith(const PixelBox& other) const {
    // An empty box is left out, or its sides, often all 0, would stretch the result to the origin.
    if (empty()) return other;
    if (other.empty()) return *this;
    return PixelBox{std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
                    std::max(top, other.top)};
}

PixelBox reachedPixels(const GlVertex* vertices, size_t count, const PixelBox& viewport) {
    if (count == 0) return PixelBox{};
    constexpr float FAR = std::numeric_limits<float>::infinity();
    float minX = FAR, minY = FAR, maxX = -FAR, maxY = -FAR;
    for (size_t i = 0; i < count; ++i) {
        const GlVertex& v = vertices[i];
        if (!(v.w > 0)) return viewport;  // NaN too
        const float x = v.x / v.w, y = v.y / v.w;
        if (!std::isfinite(x) || !std::isfinite(y)) return viewport;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const float width = static_cast<float>(viewport.right - viewport.left);
    const float height = static_cast<float>(viewport.top - viewport.bottom);
    // Whole pixels around the corners, one more each side for rounding; far
    // outside the viewport the numbers are cut before they become integers.
    auto low = [](float origin, float side, float ndc) {
        // With a viewport from 0 to 100, x from -0.5 to 0.5 covers 25 to 75, and the box becomes
        // 24 to 76. The clamp matters because converting a float beyond the range of int is
        // undefined.
        return static_cast<int>(std::floor(std::clamp(origin + (ndc + 1) * 0.5f * side, -1e6f, 1e6f))) - 1;
    };
    auto high = [](float origin, float side, float ndc) {
        return static_cast<int>(std::ceil(std::clamp(origin + (ndc + 1) * 0.5f * side, -1e6f, 1e6f))) + 1;
    };
    const auto left = static_cast<float>(viewport.left), bottom = static_cast<float>(viewport.bottom);
    const PixelBox reach{low(left, width, minX), low(bottom, height, minY), high(left, width, maxX),
                         high(bottom, height, maxY)};
    return reach.intersection(viewport);
}

void LazyClipMask::reset(const PixelBox& bounds, bool clean) {
    m_vertices.clear();
    m_indices.clear();
    m_maskReach = PixelBox{};
    // Unless depth is known to be clear, the whole target counts as written, so the first masked
    // draw anywhere in it asks for a clear.
    m_written = clean ? PixelBox{} : bounds;
    m_ready.clear();
}

// m_written is kept on purpose: depth still holds the old mask, and the next prepare that touches
// it must ask for a clear.
void LazyClipMask::clear() {
    m_vertices.clear();
    m_indices.clear();
    m_maskReach = PixelBox{};
    m_ready.clear();
}

void LazyClipMask::add(const GlVertex* vertices, size_t count, const uint16_t* indices, size_t indexCount,
                       const PixelBox& viewport) {
    const auto first = static_cast<uint16_t>(m_vertices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + count);
    // Indices arrive counted from their own first vertex: with 4 vertices already stored, index 2
    // becomes 6.
    for (size_t i = 0; i < indexCount; ++i) m_indices.push_back(static_cast<uint16_t>(first + indices[i]));
    m_maskReach = m_maskReach.unionWith(reachedPixels(vertices, count, viewport));
    // Boxes brought up to date earlier lack the new triangles.
    m_ready.clear();
}

LazyClipMask::Work LazyClipMask::prepare(const PixelBox& box) {
    Work work;
    if (box.empty()) return work;
    for (const PixelBox& ready : m_ready)
        if (ready.contains(box)) return work;
    work.box = box;
    // Decided before m_written grows below, so that a first draw on clear depth asks for no clear.
    // m_written does not shrink after a clear in a box, which can cost a needless clear but not
    // miss one.
    work.clearDepth = m_written.intersects(box);
    work.drawMask = !m_indices.empty() && m_maskReach.intersects(box);
    if (work.drawMask) m_written = m_written.unionWith(box.intersection(m_maskReach));
    // Bringing depth up to date in this box left it so in the others.
    if (m_ready.size() == READY_BOXES) m_ready.erase(m_ready.begin());
    m_ready.push_back(box);
    return work;
}

}  // namespace platform
