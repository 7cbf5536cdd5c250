// Textures under WebGL 1's rules: any size draws, Repeat works whatever the
// size, and bad requests are a log line and a 0.
#include "platform/gl/GlTextures.h"

#include "GlLayerFixture.h"

namespace gltest {
namespace {

using TexturesTest = GlLayerTest;

// The red of every texel centre along the top row, with a texture `width`
// texels wide drawn twice over (source u from 0 to 2) across the picture.
std::vector<int> redsOfTwoRepeats(platform::GlDrawingLayer& layer, TextureHandle texture, int width) {
    // Also clears depth, and wipes the previous case's stripes so that a draw that fails reads as
    // black.
    layer.clear(0, 0, 0, 1, true, true);
    layer.drawQuad({0, 0, 64, 64}, texture, {0, 0, 2, 1}, Material::Default, WHITE);
    // Rows count from the bottom, so 63 is the top one.
    std::vector<uint8_t> row = layer.readPixels(0, 63, 64, 1);
    std::vector<int> reds;
    // The 64 pixels hold 2 x width texels, each 32 / width pixels wide, so the centre of texel k
    // is at (2k + 1) x 16 / width, rounded down. At width 3, texel 0 is read at pixel 5 and texel
    // 3, the first of the second copy, at 112 / 3 = 37.
    for (int k = 0; k < 2 * width; ++k) reds.push_back(pixelAt(row, 64, (2 * k + 1) * 16 / width, 0).red);
    return reds;
}

// A bright first column, the rest dark.
std::vector<uint8_t> stripe(int width) {
    // Both rows are alike, so it does not matter which one a read hits. Reds of 250 and 10 stay
    // far apart under the tolerance of 25 used in the checks.
    return texturePixels(width, 2, [](int x, int) { return x == 0 ? Rgba{250, 0, 0, 255} : Rgba{10, 0, 0, 255}; });
}

// OpenGL ES 2 and WebGL 1 do not repeat a texture whose size is not a power of two, so width 3
// needs help from the layer where width 4 does not. The second half of each list tells the modes
// apart: Repeat starts again at 250, while Clamp goes on with the last, dark column.
TEST_F(TexturesTest, RepeatWrapsPowerOfTwoAndOtherSizesAlike) {
    struct Case {
        int width;
        WrapMode wrap;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {4, WrapMode::Repeat, {250, 10, 10, 10, 250, 10, 10, 10}},
        {3, WrapMode::Repeat, {250, 10, 10, 250, 10, 10}},
        {3, WrapMode::Clamp, {250, 10, 10, 10, 10, 10}},
        {4, WrapMode::Clamp, {250, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        auto pixels = stripe(c.width);
        TextureHandle texture = layer->createTexture(c.width, 2, pixels.data(), false, c.wrap);
        std::vector<int> reds = redsOfTwoRepeats(*layer, texture, c.width);
        // There are twice as many reds as texels in the width, which is also the length of each
        // expected list: 8 for width 4 and 6 for width 3.
        for (size_t i = 0; i < reds.size(); ++i)
            EXPECT_NEAR(reds[i], c.expected[i], 25) << "width " << c.width << ", texel " << i;
        layer->destroyTexture(texture);
    }
}

// Texel 3 is the first of the second copy of a 3-texel stripe: bright when the texture repeats,
// dark when it clamps. Switching there and back checks that neither mode sticks, and the size is
// one that GL alone will not repeat.
TEST_F(TexturesTest, WrapModeCanChangeAfterCreation) {
    auto pixels = stripe(3);
    TextureHandle texture = layer->createTexture(3, 2, pixels.data(), false, WrapMode::Clamp);
    layer->setWrapMode(texture, WrapMode::Repeat);
    EXPECT_NEAR(redsOfTwoRepeats(*layer, texture, 3)[3], 250, 25);
    layer->setWrapMode(texture, WrapMode::Clamp);
    EXPECT_NEAR(redsOfTwoRepeats(*layer, texture, 3)[3], 10, 25);
}

TEST_F(TexturesTest, NullPixelsAreTransparentAndMipmapsAreSkippedWhereWebGlHasNone) {
    fill({40, 80, 120, 255});
    // Combines no pixels, a size that is not a power of two, mipmaps and Repeat. It must still
    // give a usable handle.
    TextureHandle empty = layer->createTexture(5, 3, nullptr, true, WrapMode::Repeat);
    ASSERT_NE(empty, 0u);
    // Transparent texels leave the fill as it was. Undefined contents, or the opaque black GL
    // gives for an incomplete texture, would show here.
    layer->drawQuad({0, 0, 64, 64}, empty, WHOLE, Material::Opaque, WHITE);
    EXPECT_TRUE(near(at(30, 30), {40, 80, 120, 255})) << at(30, 30);

    // A texture asked to have mipmaps draws just as well at a tenth of its size.
    auto white = texturePixels(6, 6, [](int, int) { return Rgba{255, 255, 255, 255}; });
    TextureHandle small = layer->createTexture(6, 6, white.data(), true, WrapMode::Clamp);
    layer->drawQuad({0, 0, 1, 1}, small, WHOLE, Material::Default, WHITE);
    // The first quad was asked for before this update and must keep its white. The second comes
    // after it and must leave the fill showing.
    layer->updateTexture(small, nullptr);
    layer->drawQuad({1, 0, 1, 1}, small, WHOLE, Material::Default, WHITE);
    EXPECT_TRUE(near(at(0, 0), {255, 255, 255, 255})) << at(0, 0);
    EXPECT_TRUE(near(at(1, 0), {40, 80, 120, 255})) << "updated to nothing: " << at(1, 0);
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(TexturesTest, BadRequestsAreALogLineAndNothingDrawn) {
    // No width, a negative height, and a width of 1048576, too large for a texture. Each gives the
    // handle 0 and one log line.
    for (auto [width, height] : {std::pair{0, 4}, {4, -1}, {1 << 20, 1}})
        EXPECT_EQ(layer->createTexture(width, height, nullptr, false, WrapMode::Clamp), 0u) << width << "x" << height;
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_NE(logs[0].find("cannot create a texture of 0x4"), std::string::npos) << logs[0];

    logs.clear();
    TextureHandle texture = solid({255, 0, 0, 255});
    layer->destroyTexture(texture);
    fill({0, 0, 0, 255});
    // The handle is used five times after its texture is gone: three draws, an update and a second
    // destroy. All of them together may add only one line, so a stale handle drawn every frame
    // does not flood the log.
    for (int frame = 0; frame < 3; ++frame) layer->drawQuad({0, 0, 64, 64}, texture, WHOLE, Material::Default, WHITE);
    layer->updateTexture(texture, nullptr);
    layer->destroyTexture(texture);
    EXPECT_TRUE(near(at(30, 30), {0, 0, 0, 255})) << at(30, 30);
    ASSERT_EQ(logs.size(), 1u) << "a stale handle is reported once";
    EXPECT_NE(logs[0].find("no such texture"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace gltest
