#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

class QBitmap;

// An image as what it mostly is: rows of one colour each (the gradient),
// with a few rectangles where it shows anything else (the sky's clouds, the
// streaks on the near strip's water and fields). Drawn from vertex colours
// where the image is its gradient, and from the image itself only inside
// those rectangles, it gives the pixels of the whole image drawn with
// bilinear filtering, for a fraction of the cost: most of the screen then
// needs no texture sampling at all.
//
// Coordinates are the image's own pixels, from its top left; the sample
// point of a pixel is where bilinear filtering centres it (texel i spans
// i ... i + 1, its centre at i + 0.5).
class RowGradient {
public:
    // An area of the image that is not its gradient, and every sample point
    // whose filtered value it touches.
    struct Patch {
        float left, top, right, bottom;
    };
    // One copy of a band: a screen rectangle showing the image's columns
    // `left` ... `right` and sample rows `top` ... `bottom`.
    struct Copy {
        platform::Rect destination;
        float left, top, right, bottom;
    };

    // Looks at the image's pixels (its part of its texture); unusable when
    // they are missing, or when the gradient leaves too little to gain.
    static RowGradient analyse(const QBitmap& image);

    bool usable() const { return !m_rows.empty(); }
    bool opaque() const { return m_opaque; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<Patch>& patches() const { return m_patches; }
    // The filtered colour of the gradient at sample row y (clamped at the
    // image's edges), as 0 ... 1 RGBA.
    platform::Colour colourAt(float y) const;

    // Where the gradient of sample rows `top` ... `bottom` is cut into
    // strips: at the patches' upper and lower edges, and wherever a straight
    // blend from the last cut would stray from the image's rows by more than
    // GRADIENT_TOLERANCE. Few tall strips, not one per row: a software GL
    // fills large triangles far faster than thin ones.
    std::vector<float> cuts(float top, float bottom) const;
    static constexpr float GRADIENT_TOLERANCE = 1.0f / 255.0f;

    // Adds the triangles of side-by-side copies of one band (all showing the
    // same rows, each the next one's left neighbour), cut at `cuts`: the
    // gradient, in `gradient` (colours, no texture), and the patches, in
    // `image` (texture coordinates on `texture`, white).
    void addBand(const std::vector<Copy>& copies, const std::vector<float>& cuts, const QBitmap& texture,
                 std::vector<platform::MeshVertex>& gradient, std::vector<uint16_t>& gradientIndices,
                 std::vector<platform::MeshVertex>& image, std::vector<uint16_t>& imageIndices) const;

    // Patches beyond this number, or covering more of the image than this
    // share, leave the image to be drawn whole.
    static constexpr size_t MAX_PATCHES = 64;
    static constexpr float MAX_PATCH_SHARE = 0.5f;

private:
    std::vector<uint32_t> m_rows;  // packed RGBA of each row, from the top
    std::vector<Patch> m_patches;
    int m_width = 0, m_height = 0;
    bool m_opaque = false;
};
