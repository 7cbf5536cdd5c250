#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/QuadBatch.h"

namespace platform {

// A rectangle of whole pixels of a target, from its bottom left, right and
// top exclusive. Empty when it holds no pixel.
struct PixelBox {
    int left = 0, bottom = 0, right = 0, top = 0;

    bool empty() const { return left >= right || bottom >= top; }
    bool intersects(const PixelBox& other) const { return !intersection(other).empty(); }
    bool contains(const PixelBox& other) const;
    PixelBox intersection(const PixelBox& other) const;
    PixelBox unionWith(const PixelBox& other) const;
};

// The pixels that clip-space vertices can reach in a viewport, within it.
// A vertex at or behind the eye may reach anywhere: then the whole viewport.
PixelBox reachedPixels(const GlVertex* vertices, size_t count, const PixelBox& viewport);

// The clip mask of one target, kept until a masked draw needs it and then
// drawn into depth only where that draw lands. A mask is mostly the whole
// target outside a small rectangle, asked for again before every clipped
// object: drawn and cleared whole each time it cost several screens of
// fragments a frame, for the few pixels the object covers.
class LazyClipMask {
public:
    // What the depth buffer needs before a masked draw: within `box`, cleared
    // first if asked, then the mask's triangles drawn.
    struct Work {
        bool clearDepth = false;
        bool drawMask = false;
        PixelBox box;
    };

    // A target whose depth was just cleared for real (clean) or whose depth
    // holds anything at all (a fresh renderbuffer).
    void reset(const PixelBox& bounds, bool clean);
    // Depth cleared as the painter sees it: no mask from now on.
    void clear();
    // Triangles of the mask, in clip space, under the target's viewport.
    void add(const GlVertex* vertices, size_t count, const uint16_t* indices, size_t indexCount,
             const PixelBox& viewport);
    // The work before a masked draw reaching `box`, taken as done.
    Work prepare(const PixelBox& box);

    const std::vector<GlVertex>& vertices() const { return m_vertices; }
    const std::vector<uint16_t>& indices() const { return m_indices; }

private:
    std::vector<GlVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    PixelBox m_maskReach;  // where the triangles since the last clear reach
    PixelBox m_written;    // where depth may differ from clear
    // Where depth is the mask exactly: the boxes of the last masked draws
    // (an object's parts alternate between a few).
    static constexpr size_t READY_BOXES = 8;
    std::vector<PixelBox> m_ready;
};

}  // namespace platform
