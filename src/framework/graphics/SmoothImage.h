#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/Color.h"
#include "platform/host.h"

class QBitmap;
class QPainter;

// An image so smooth that the colours at a coarse grid of its points, blended
// across triangles by the GL, show the same picture as its texels filtered:
// a vignette or a plain gradient stretched over the screen. Shading colours
// alone costs a software rasteriser a fraction of filtering a texture, and a
// phone's GPU reads no texture at all.
class SmoothImage {
public:
    // The grid for the bitmap, or none when any texel lies further than
    // `tolerance` (in 8-bit levels) from what the grid gives at its centre,
    // or the image has more texels than are looked at.
    static std::optional<SmoothImage> of(const QBitmap& bitmap, int columns, int rows, int tolerance = 1);

    // The image stretched over r, as painter.drawPixmap(r, bitmap) draws it.
    void draw(QPainter& painter, const QRectF& r) const;

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // Grid colour at column i, row j (rows from the top of the image).
    const Color& at(int i, int j) const { return m_colours[static_cast<size_t>(j) * (m_columns + 1) + i]; }
    // What the triangles show at (fx, fy), 0 to 1, within cell (i, j).
    Color blendAt(int i, int j, float fx, float fy) const;

    static constexpr int LARGEST_LOOKED_AT = 512 * 512;

private:
    SmoothImage(int columns, int rows, std::vector<Color> colours);

    int m_columns, m_rows;
    std::vector<Color> m_colours;
    std::vector<uint16_t> m_indices;
    mutable std::vector<platform::MeshVertex> m_vertices;
};
