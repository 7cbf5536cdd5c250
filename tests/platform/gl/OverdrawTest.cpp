// Counting fragments: every quad adds one to each pixel it covers, whatever
// its texture shows and whatever material it has; offscreen passes count
// towards the frame's mean; the heat map tells counts apart.
#include "platform/gl/Overdraw.h"

#include "GlLayerFixture.h"

namespace gltest {
namespace {

using OverdrawTest = GlLayerTest;

TEST_F(OverdrawTest, EveryQuadCountsItsPixelsWhateverItShows) {
    TextureHandle clear = solid({0, 0, 0, 0});  // a fully transparent image still costs its fragments
    TextureHandle opaque = solid({10, 200, 30, 255});
    layer->setOverdrawCounting(true);
    layer->beginFrame(gl.width(), gl.height());
    layer->loadPixelProjection(0, SIZE, SIZE, 0);
    fill({255, 255, 255, 255});                                                // a screen clear leaves the counts alone
    layer->drawQuad({0, 0, 64, 64}, opaque, WHOLE, Material::Default, WHITE);  // the whole screen once
    layer->drawQuad({0, 0, 32, 64}, clear, WHOLE, Material::Addition, WHITE);  // the left half again
    layer->drawQuad({0, 0, 16, 16}, opaque, WHOLE, Material::Opaque, {1, 1, 1, 0});  // a corner a third time
    // 16 x 16 offscreen pixels, drawn twice: 512 fragments.
    layer->pushRenderTarget(16, 16, 0);
    layer->loadPixelProjection(0, 16, 16, 0);
    layer->clear(0.3f, 0.3f, 0.3f, 1, true, false);
    layer->drawQuad({0, 0, 16, 16}, opaque, WHOLE, Material::Default, WHITE);
    layer->drawQuad({0, 0, 16, 16}, opaque, WHOLE, Material::Default, WHITE);
    layer->popRenderTarget();
    layer->endFrame();

    const platform::OverdrawFigures& figures = layer->lastOverdraw();
    ASSERT_TRUE(figures.measured);
    const double screen = 64.0 * 64;
    EXPECT_NEAR(figures.mean, (screen + screen / 2 + 16 * 16 + 512) / screen, 1e-9);
    EXPECT_NEAR(figures.offscreenMean, 512 / screen, 1e-9);
    EXPECT_EQ(figures.max, 3);
    EXPECT_EQ(at(8, 8).red, 3);
    EXPECT_EQ(at(40, 8).red, 1);
}

TEST_F(OverdrawTest, DrawingNormallyMeasuresNothing) {
    layer->drawQuad({0, 0, 64, 64}, solid({10, 200, 30, 255}), WHOLE, Material::Default, WHITE);
    layer->endFrame();
    EXPECT_FALSE(layer->lastOverdraw().measured);
    EXPECT_TRUE(near(at(8, 8), {10, 200, 30, 255}));
}

TEST(OverdrawHeatMap, CountsBecomeDistinctColours) {
    std::vector<uint8_t> pixels;
    for (int count = 0; count <= 10; ++count) pixels.insert(pixels.end(), {uint8_t(count), 0, 0, 0});
    EXPECT_EQ(platform::sumOverdrawCounts(pixels), 55u);
    EXPECT_EQ(platform::maxOverdrawCount(pixels), 10);
    platform::paintOverdrawHeatMap(pixels);
    auto colour = [&](int count) {
        const size_t i = size_t(count) * 4;
        return std::vector<int>{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    EXPECT_EQ(colour(0), (std::vector<int>{0, 0, 0, 255}));
    for (int count = 1; count <= 8; ++count) EXPECT_NE(colour(count), colour(count - 1)) << count;
    EXPECT_EQ(colour(10), colour(8));  // eight and more all show white
}

}  // namespace
}  // namespace gltest
