/*
 * Tests whether a small image can be drawn as a grid of shaded triangles instead of a texture, and
 * draws it that way. of() samples the filtered image at the grid points, then compares blendAt()
 * with the texel at every texel centre and gives up at the first that is too far off. draw() uses
 * the index list built by the constructor, so blendAt() has to split each cell along the same
 * diagonal as those indices, or the test would judge another picture.
 */
#include "framework/graphics/SmoothImage.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

struct Texels {
    int width = 0, height = 0;
    std::vector<int32_t> packed;  // rows from the top

    // Positions outside the image give the nearest edge texel, so filtered() may ask for
    // neighbours beyond the edge.
    Color at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return QBitmap::toColor(packed[static_cast<size_t>(y) * width + x]);
    }
    // What the GL's linear filter gives at (u, v) of the image, 0 to 1 from
    // its top left, clamped at the edges.
    Color filtered(float u, float v) const {
        // Texel centres lie at half positions. At width 4, u = 0.5 gives x = 1.5, an even mix of
        // texels 1 and 2, while u = 0 gives -0.5, whose neighbours -1 and 0 both clamp to texel 0.
        // A plain cast in place of floor would turn -0.5 into 0 and make the blend factor
        // negative.
        const float x = u * static_cast<float>(width) - 0.5f, y = v * static_cast<float>(height) - 0.5f;
        const float fx = std::floor(x), fy = std::floor(y);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = x - fx, ty = y - fy;
        return mix(mix(at(x0, y0), at(x0 + 1, y0), tx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
    }
    static Color mix(const Color& a, const Color& b, float t) {
        return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    }
};

// The largest difference in a single channel, alpha included, so one channel that is off is enough
// to reject a texel.
float farthest(const Color& a, const Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b), std::fabs(a.a - b.a)});
}

}  // namespace

SmoothImage::SmoothImage(int columns, int rows, std::vector<Color> colours)
    : m_columns(columns), m_rows(rows), m_colours(std::move(colours)) {
    const int across = columns + 1;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const auto topLeft = static_cast<uint16_t>(j * across + i);
            const auto topRight = static_cast<uint16_t>(topLeft + 1);
            const auto bottomLeft = static_cast<uint16_t>(topLeft + across);
            const auto bottomRight = static_cast<uint16_t>(bottomLeft + 1);
            // With 2 columns a row has 3 points, and the first cell gives 0, 1, 3 and 3, 1, 4. The
            // shared edge runs from top right to bottom left.
            for (uint16_t index : {topLeft, topRight, bottomLeft, bottomLeft, topRight, bottomRight})
                m_indices.push_back(index);
        }
}

std::optional<SmoothImage> SmoothImage::of(const QBitmap& bitmap, int columns, int rows, int tolerance) {
    // The indices are 16 bits wide, so a grid can have at most 65536 points.
    if (columns < 1 || rows < 1 || (columns + 1) * (rows + 1) > 65536 || !bitmap.texture()) return std::nullopt;
    Texels texels;
    texels.width = bitmap.pixelWidth();
    texels.height = bitmap.pixelHeight();
    // A smooth image is small and stretched; reading a big picture through
    // would stall the frame that first shows it.
    if (texels.width <= 0 || texels.height <= 0 || texels.width * texels.height > LARGEST_LOOKED_AT)
        return std::nullopt;
    texels.packed.assign(static_cast<size_t>(texels.width) * texels.height, 0);
    bitmap.getPixels(texels.packed, 0, 0, texels.width, texels.height);

    std::vector<Color> grid;
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            grid.push_back(texels.filtered(static_cast<float>(i) / columns, static_cast<float>(j) / rows));
    const SmoothImage image(columns, rows, std::move(grid));

    // Every texel centre against the triangles' blend of the grid there.
    const float allowed = (static_cast<float>(tolerance) + 0.5f) / 255.0f;
    for (int y = 0; y < texels.height; ++y) {
        // The texel centre measured in cells: with 8 texel rows and 2 grid rows, y = 5 gives
        // 1.375, which is cell 1 at 0.375 of its height. The min below keeps a value rounded up to
        // the last grid line inside the last cell.
        const float gy = (static_cast<float>(y) + 0.5f) / static_cast<float>(texels.height) * rows;
        const int j = std::min(static_cast<int>(gy), rows - 1);
        const float fy = gy - static_cast<float>(j);
        for (int x = 0; x < texels.width; ++x) {
            const float gx = (static_cast<float>(x) + 0.5f) / static_cast<float>(texels.width) * columns;
            const int i = std::min(static_cast<int>(gx), columns - 1);
            const float fx = gx - static_cast<float>(i);
            // With a tolerance of 1 the limit is 1.5 / 255, half a level more than the tolerance
            // itself.
            if (farthest(image.blendAt(i, j, fx, fy), texels.at(x, y)) > allowed) return std::nullopt;
        }
    }
    return image;
}

Color SmoothImage::blendAt(int i, int j, float fx, float fy) const {
    // The cell's two triangles meet on the diagonal from its top right to
    // its bottom left; each blends its three corners linearly.
    auto blend = [](const Color& corner, const Color& across, float s, const Color& down, float t) {
        return Color(corner.r + s * (across.r - corner.r) + t * (down.r - corner.r),
                     corner.g + s * (across.g - corner.g) + t * (down.g - corner.g),
                     corner.b + s * (across.b - corner.b) + t * (down.b - corner.b),
                     corner.a + s * (across.a - corner.a) + t * (down.a - corner.a));
    };
    if (fx + fy <= 1) return blend(at(i, j), at(i + 1, j), fx, at(i, j + 1), fy);
    // Past the diagonal the distances are counted back from the bottom right corner: at (0.75,
    // 0.75) that corner weighs 0.5 and the two on the diagonal 0.25 each.
    return blend(at(i + 1, j + 1), at(i, j + 1), 1 - fx, at(i + 1, j), 1 - fy);
}

void SmoothImage::draw(QPainter& painter, const QRectF& r) const {
    // The buffer is a member so its memory is reused between draws. Points must go in row by row,
    // as the indices count them.
    m_vertices.clear();
    for (int j = 0; j <= m_rows; ++j)
        for (int i = 0; i <= m_columns; ++i) {
            const Color& c = at(i, j);
            platform::MeshVertex v;
            v.x = r.x + r.w * static_cast<float>(i) / static_cast<float>(m_columns);
            v.y = r.y + r.h * static_cast<float>(j) / static_cast<float>(m_rows);
            v.red = c.r;
            v.green = c.g;
            v.blue = c.b;
            v.alpha = c.a;
            m_vertices.push_back(v);
        }
    painter.drawTriangles(m_vertices, m_indices, nullptr);
}
