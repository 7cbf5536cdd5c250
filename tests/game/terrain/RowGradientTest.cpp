// The sky seen as rows of one colour and the patches (clouds) that are
// anything else: where the patches lie, when the gradient is not worth it,
// and where its strips are cut.
#include "game/terrain/RowGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QTexture.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFFu;

// An image from a packed RGBA colour per texel, rows from the top.
class Image {
public:
    Image(int w, int h, uint32_t (*rowColour)(int)) : m_w(w), m_h(h), m_texels(static_cast<size_t>(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = rowColour(y);
    }
    uint32_t& at(int x, int y) { return m_texels[static_cast<size_t>(y * m_w + x)]; }
    QBitmap bitmap() const {
        std::vector<uint8_t> pixels;
        for (int row = m_h - 1; row >= 0; --row)  // bottom row first
            for (int x = 0; x < m_w; ++x)
                for (int c = 0; c < 4; ++c)
                    pixels.push_back(static_cast<uint8_t>(m_texels[static_cast<size_t>(row * m_w + x)] >> (8 * c)));
        return QBitmap(std::make_shared<QTexture>(m_w, m_h, pixels.data(), false, platform::WrapMode::Clamp));
    }

private:
    int m_w, m_h;
    std::vector<uint32_t> m_texels;
};

uint32_t blueRamp(int y) { return 0xFF000000u | static_cast<uint32_t>(200 - 4 * y) << 16 | 0x4020u; }

TEST(RowGradientTest, PatchesReachEveryFilteredSampleTheirTexelsTouchAndMergeWhenTheyOverlap) {
    const float INF = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> texels;
        std::vector<RowGradient::Patch> patches;
    } cases[] = {
        {"one texel inside", {{5, 4}}, {{4.5f, 3.5f, 6.5f, 5.5f}}},
        {"at the left edge and the top row: clamped", {{0, 0}}, {{0, -INF, 1.5f, 1.5f}}},
        {"at the right edge and the bottom row", {{19, 9}}, {{18.5f, 8.5f, 20, INF}}},
        {"a diagonal pair is one group", {{5, 4}, {6, 5}}, {{4.5f, 3.5f, 7.5f, 6.5f}}},
        {"groups that only touch once filtered stay apart",
         {{5, 4}, {7, 4}},
         {{4.5f, 3.5f, 6.5f, 5.5f}, {6.5f, 3.5f, 8.5f, 5.5f}}},
        {"a group inside another's box joins it",
         {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}, {6, 3}},
         {{1.5f, 1.5f, 9.5f, 7.5f}}},
    };
    for (const Case& c : cases) {
        Image image(20, 10, blueRamp);
        for (auto [x, y] : c.texels) image.at(x, y) = WHITE;
        const RowGradient gradient = RowGradient::analyse(image.bitmap());
        ASSERT_TRUE(gradient.usable()) << c.what;
        ASSERT_EQ(gradient.patches().size(), c.patches.size()) << c.what;
        for (size_t i = 0; i < c.patches.size(); ++i) {
            const RowGradient::Patch& p = gradient.patches()[i];
            EXPECT_EQ(p.left, c.patches[i].left) << c.what;
            EXPECT_EQ(p.top, c.patches[i].top) << c.what;
            EXPECT_EQ(p.right, c.patches[i].right) << c.what;
            EXPECT_EQ(p.bottom, c.patches[i].bottom) << c.what;
        }
    }
}

TEST(RowGradientTest, TheGradientIsTheFilteredRowColourClampedAtTheEdges) {
    Image image(8, 10, blueRamp);
    image.at(3, 3) = WHITE;  // a cloud does not change its row's colour
    const RowGradient gradient = RowGradient::analyse(image.bitmap());
    ASSERT_TRUE(gradient.usable());
    auto blue = [&](float y) { return std::lround(gradient.colourAt(y).blue * 255); };
    EXPECT_EQ(blue(3.5f), 200 - 12);  // a row's centre: that row
    EXPECT_EQ(blue(4.0f), 200 - 14);  // between two centres: halfway
    EXPECT_EQ(blue(0.2f), 200);       // above the first centre: the first row
    EXPECT_EQ(blue(9.9f), 200 - 36);  // below the last: the last row
    EXPECT_EQ(gradient.colourAt(5).alpha, 1.0f);
}

TEST(RowGradientTest, AnImageThatIsNotMostlyItsRowsIsLeftWhole) {
    Image noisy(20, 10, blueRamp);
    for (int y = 0; y < 10; ++y)
        for (int x = y % 2; x < 20; x += 2) noisy.at(x, y) = 0xFF000000u | static_cast<uint32_t>(x * 13 + y);
    EXPECT_FALSE(RowGradient::analyse(noisy.bitmap()).usable());
    Image clouds(100, 10, blueRamp);
    for (int x = 0; x < 100; x += 10) clouds.at(x, 5) = WHITE;  // ten clouds: still worth it
    EXPECT_TRUE(RowGradient::analyse(clouds.bitmap()).usable());
}

TEST(RowGradientTest, StripsAreCutWhereTheGradientBendsAndAtPatchEdgesOnly) {
    // Straight: one strip from top to bottom, however many rows.
    const RowGradient straight = RowGradient::analyse(Image(8, 40, blueRamp).bitmap());
    EXPECT_EQ(straight.cuts(1, 39), (std::vector<float>{1, 39}));
    // A bend at row 20: the blend from the top would miss the rows below it.
    const RowGradient bent = RowGradient::analyse(Image(8, 40, [](int y) {
                                                      const int blue = y < 20 ? 200 - 4 * y : 120;
                                                      return 0xFF000000u | static_cast<uint32_t>(blue) << 16;
                                                  }).bitmap());
    EXPECT_EQ(bent.cuts(1, 39), (std::vector<float>{1, 20.5f, 39}));
    // A translucent image's patch cuts at its upper and lower edges, whatever
    // the colours (the gradient leaves a hole for it); an opaque one's lies
    // over the gradient.
    Image translucent(8, 40, [](int y) { return (blueRamp(y) & 0x00FFFFFFu) | 0x80000000u; });
    translucent.at(4, 10) = WHITE;
    EXPECT_EQ(RowGradient::analyse(translucent.bitmap()).cuts(1, 39), (std::vector<float>{1, 9.5f, 11.5f, 39}));
    Image opaque(8, 40, blueRamp);
    opaque.at(4, 10) = WHITE;
    EXPECT_EQ(RowGradient::analyse(opaque.bitmap()).cuts(1, 39), (std::vector<float>{1, 39}));
}

}  // namespace
