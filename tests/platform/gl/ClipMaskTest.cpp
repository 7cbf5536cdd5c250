// The clip mask cuts masked triangles on the CPU: what it leaves must be
// exactly the part outside every piece, with texture coordinates and colours
// where the GL would have put them.
#include "platform/gl/ClipMask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace platform {
namespace {

GlVertex at(float x, float y, float w = 1, float u = 0) { return GlVertex{x * w, y * w, w, u, 0, 1, 1, 1, 1}; }

// A quad in QuadBatch's corner order, its corners at the given normalised x
// and y; u runs 0 to 1 from left to right.
std::vector<GlVertex> quad(float left, float bottom, float right, float top) {
    return {at(left, top, 1, 0), at(right, top, 1, 1), at(left, bottom, 1, 0), at(right, bottom, 1, 1)};
}
const std::vector<uint16_t> QUAD = {0, 1, 2, 2, 1, 3};

struct Cut {
    std::vector<GlVertex> vertices;
    std::vector<uint16_t> indices;
};

Cut cut(const ClipMask& mask, const std::vector<GlVertex>& vertices, const std::vector<uint16_t>& indices) {
    Cut out;
    EXPECT_TRUE(mask.cut(vertices.data(), indices.data(), indices.size(), out.vertices, out.indices));
    return out;
}

// The area the triangles cover on the screen, in normalised units.
float screenArea(const Cut& c) {
    float area = 0;
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const GlVertex &a = c.vertices[c.indices[i]], &b = c.vertices[c.indices[i + 1]],
                       &d = c.vertices[c.indices[i + 2]];
        const float ax = a.x / a.w, ay = a.y / a.w, bx = b.x / b.w, by = b.y / b.w, dx = d.x / d.w, dy = d.y / d.w;
        area += std::fabs((bx - ax) * (dy - ay) - (dx - ax) * (by - ay)) * 0.5f;
    }
    return area;
}

// What the painter's clip does: four pieces around the clip rectangle,
// reaching far beyond the screen, here turned about the rectangle's centre.
ClipMask allBut(float left, float bottom, float right, float top, float turn = 0) {
    const float cx = (left + right) / 2, cy = (bottom + top) / 2, c = std::cos(turn), s = std::sin(turn);
    auto turned = [&](std::vector<GlVertex> corners) {
        for (GlVertex& v : corners) {
            const float x = v.x - cx, y = v.y - cy;
            v.x = cx + x * c - y * s;
            v.y = cy + x * s + y * c;
        }
        return corners;
    };
    const float FAR = 1000;
    ClipMask mask;
    for (const std::vector<GlVertex>& piece : {quad(left - FAR, -FAR, left, FAR), quad(right, -FAR, right + FAR, FAR),
                                               quad(left, -FAR, right, bottom), quad(left, top, right, top + FAR)})
        mask.addQuad(turned(piece).data());
    return mask;
}

TEST(ClipMaskTest, LeavesWhatLiesOutsideEveryPiece) {
    const float PI = 3.14159265f;
    struct Case {
        const char* what;
        ClipMask mask;
        std::vector<GlVertex> drawn;
        float area;
    };
    const Case cases[] = {
        {"no mask: all of it", ClipMask{}, quad(-0.5f, -0.5f, 0.5f, 0.5f), 1.0f},
        {"inside the clip: all of it", allBut(-1, -1, 1, 1), quad(-0.5f, -0.5f, 0.5f, 0.5f), 1.0f},
        {"wholly under the mask: nothing", allBut(-1, -1, 1, 1), quad(2, 2, 3, 3), 0.0f},
        {"across the clip's top edge: the part below", allBut(-1, -1, 1, 0), quad(-0.5f, -0.5f, 0.5f, 0.5f), 0.5f},
        {"over the whole clip: the clip", allBut(-0.25f, -0.25f, 0.25f, 0.25f), quad(-1, -1, 1, 1), 0.25f},
        {"a clip turned a quarter: the same square", allBut(-0.25f, -0.25f, 0.25f, 0.25f, PI / 2), quad(-1, -1, 1, 1),
         0.25f},
        {"a clip turned an eighth: a diamond of the same area", allBut(-0.25f, -0.25f, 0.25f, 0.25f, PI / 4),
         quad(-1, -1, 1, 1), 0.25f},
    };
    for (const Case& c : cases) {
        const Cut out = cut(c.mask, c.drawn, QUAD);
        EXPECT_NEAR(screenArea(out), c.area, 1e-4f) << c.what;
    }
}

TEST(ClipMaskTest, AnUntouchedDrawKeepsItsCornersAndACutOneGetsTheGlsInBetweens) {
    const ClipMask mask = allBut(-1, -1, 0, 1);  // the left half shows
    const std::vector<GlVertex> inside = quad(-0.8f, -0.5f, -0.2f, 0.5f);
    const Cut kept = cut(mask, inside, QUAD);
    ASSERT_EQ(kept.indices.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const GlVertex &was = inside[QUAD[i]], &is = kept.vertices[kept.indices[i]];
        EXPECT_TRUE(was.x == is.x && was.y == is.y && was.w == is.w && was.u == is.u) << "corner " << i;
    }

    // A triangle nearer the eye on the right (w 3) than on the left (w 1),
    // cut at the screen's middle: the new corners sit on the cut as seen
    // on the screen, and carry the texture coordinate the GL gives there.
    const std::vector<GlVertex> slanted = {at(-0.5f, -0.5f, 1, 0), at(0.5f, -0.5f, 3, 1), at(-0.5f, 0.5f, 1, 0)};
    const Cut c = cut(mask, slanted, {0, 1, 2});
    bool onTheCut = false;
    for (const GlVertex& v : c.vertices) {
        EXPECT_LE(v.x / v.w, 1e-6f) << "nothing right of the cut";
        if (std::fabs(v.x / v.w) < 1e-6f && std::fabs(v.y / v.w + 0.5f) < 1e-6f) {
            onTheCut = true;
            // Half way across the screen is a quarter of the way in clip
            // space when w goes 1 to 3: the GL shows u 0.25 there.
            EXPECT_NEAR(v.u, 0.25f, 1e-5f);
            EXPECT_NEAR(v.w, 1.5f, 1e-5f);
        }
    }
    EXPECT_TRUE(onTheCut) << "the bottom edge is cut where the screen's middle is";
}

TEST(ClipMaskTest, PiecesWithoutAPlaceOnTheScreenAreLeftOut) {
    const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    ClipMask mask;
    std::vector<GlVertex> behind = quad(-1, -1, 1, 1);
    for (GlVertex& v : behind) v.w = -1;
    mask.addQuad(behind.data());
    std::vector<GlVertex> flat = quad(-1, 0, 1, 0);
    mask.addQuad(flat.data());
    std::vector<GlVertex> broken = quad(-1, -1, NOT_A_NUMBER, 1);
    mask.addQuad(broken.data());
    EXPECT_TRUE(mask.empty());

    // Mask triangles from a mesh each make a piece; indices beyond the
    // vertices are skipped.
    const std::vector<GlVertex> triangle = {at(-1, -1), at(1, -1), at(-1, 1)};
    const std::vector<uint16_t> indices = {0, 1, 2, 0, 1, 7};
    mask.addTriangles(triangle.data(), triangle.size(), indices.data(), indices.size());
    EXPECT_EQ(mask.pieceCount(), 1u);
    EXPECT_NEAR(screenArea(cut(mask, quad(-1, -1, 1, 1), QUAD)), 2.0f, 1e-4f) << "the other half of the square";
}

TEST(ClipMaskTest, SaysWhenThePartsWouldOutgrowSixteenBitIndices) {
    const ClipMask mask = allBut(-1, -1, 0, 1);
    std::vector<GlVertex> many;
    std::vector<uint16_t> indices;
    for (int i = 0; i < 20000; ++i) {  // each leaves a four-cornered part
        const auto first = static_cast<uint16_t>(many.size());
        for (const GlVertex& v : {at(-0.5f, -0.5f), at(0.5f, -0.5f), at(-0.5f, 0.5f)}) many.push_back(v);
        for (int k = 0; k < 3; ++k) indices.push_back(static_cast<uint16_t>(first + k));
    }
    std::vector<GlVertex> outVertices;
    std::vector<uint16_t> outIndices;
    EXPECT_FALSE(mask.cut(many.data(), indices.data(), indices.size(), outVertices, outIndices));
    EXPECT_LE(outVertices.size(), 65535u);
    for (uint16_t index : outIndices) ASSERT_LT(index, outVertices.size());
}

}  // namespace
}  // namespace platform
