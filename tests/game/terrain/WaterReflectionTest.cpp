#include "game/terrain/WaterReflection.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A runway-like tile 160 wide whose image rows 0..60 are drawn over the 60
// rows above the mirror line at y 200, at two world pixels a reference one.
struct Built {
    std::vector<platform::MeshVertex> vertices;
    std::vector<uint16_t> indices;
};
Built reflect(float x, float mirrorY = 200) {
    const WaterReflection water(2);
    const WaterReflection::Section section{mirrorY - 60, mirrorY, 0, 60};
    Built b;
    water.build(x, 160, 160, 60, mirrorY, &section, 1, b.vertices, b.indices);
    return b;
}

TEST(WaterReflectionTest, FadesOutWithDepthAndStopsAtTheFadeDepth) {
    const Built b = reflect(0);
    ASSERT_FALSE(b.vertices.empty());
    const float mirrorY = 200, deepest = WaterReflection::FADE_DEPTH * 2;
    float previousAlpha = 2;
    for (size_t i = 0; i < b.vertices.size(); i += 4) {
        const platform::MeshVertex& top = b.vertices[i];
        const platform::MeshVertex& bottom = b.vertices[i + 2];
        EXPECT_GE(top.y, mirrorY - deepest - 0.01f);
        // Deeper rows are fainter, and each row fades from its bottom up.
        EXPECT_LT(top.alpha, bottom.alpha);
        EXPECT_LT(bottom.alpha, previousAlpha);
        previousAlpha = bottom.alpha;
    }
    EXPECT_NEAR(b.vertices[2].alpha, 1, 0.001f);  // at the line itself
    // The surface of the tile, 60 deep, is not drawn at all: no mirrored runway.
    EXPECT_GT(b.vertices.back().y, mirrorY - 60 + 1);
    EXPECT_EQ(b.indices.size(), b.vertices.size() / 4 * 6);
}

TEST(WaterReflectionTest, NeighbouringTilesMeetExactlyRowForRow) {
    // Tile two starts where tile one ends: each row's right edge of the one
    // is the other's left edge, neither a gap nor an overlap (which would
    // show twice as bright, a seam).
    const Built one = reflect(37.3f), two = reflect(37.3f + 160);
    ASSERT_EQ(one.vertices.size(), two.vertices.size());
    bool rippled = false;
    for (size_t i = 0; i < one.vertices.size(); i += 4) {
        EXPECT_EQ(one.vertices[i + 1].x, two.vertices[i].x);
        EXPECT_EQ(one.vertices[i].alpha, two.vertices[i].alpha);
        rippled = rippled || one.vertices[i].x != 37.3f;
    }
    EXPECT_TRUE(rippled) << "the rows shift sideways";
}

TEST(WaterReflectionTest, SourceRowsFollowTheSectionsStretch) {
    // A section drawing image rows 10..20 over 40 destination rows.
    const WaterReflection water(1);
    const WaterReflection::Section section{160, 200, 10, 20};
    std::vector<platform::MeshVertex> vertices;
    std::vector<uint16_t> indices;
    water.build(0, 100, 100, 50, 200, &section, 1, vertices, indices);
    ASSERT_GE(vertices.size(), 4u);
    for (const platform::MeshVertex& v : vertices) {
        const float sourceRow = 50 - v.v * 50;
        EXPECT_NEAR(sourceRow, 10 + (v.y - 160) * 0.25f, 0.001f);
    }
}

}  // namespace
