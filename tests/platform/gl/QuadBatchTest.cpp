// Batching: quads sharing a texture and a material go to the GPU together,
// whatever their transforms and colours, and the picture never changes.
#include "platform/gl/QuadBatch.h"

#include <functional>

#include "GlLayerFixture.h"

namespace gltest {
namespace {

using BatchingTest = GlLayerTest;

// Overlapping, half-transparent, rotated and tinted quads on two textures
// and three materials, with a clip mask in the middle.
void drawScene(platform::GlDrawingLayer& layer, TextureHandle a, TextureHandle b, bool oneByOne) {
    layer.clear(0.1f, 0.1f, 0.2f, 1, true, true);
    for (int i = 0; i < 24; ++i) {
        // Steps of 15 degrees take the 24 quads once round the centre, giving every quad a
        // transform of its own.
        layer.setModelTransform(rotationAbout(static_cast<float>(i * 15), 32, 32));
        // Five quads with a, then three with b, over and over. Such runs give the batch something
        // to join and also make it break.
        TextureHandle texture = i % 8 < 5 ? a : b;
        Material material = i % 6 == 5 ? Material::Addition : Material::Opaque;
        // The transform is at 12 x 15 = 180 degrees here, so the mask quad, given as the top 20
        // rows, lands on the bottom 20.
        if (i == 12) {
            layer.clear(0, 0, 0, 0, false, true);
            layer.drawQuad({0, 0, 64, 20}, 0, WHOLE, Material::Mask, WHITE);
        }
        // Overrides the choice above, so Addition is used only for quads 5 and 11.
        if (i >= 12) material = Material::OpaqueMasked;
        Colour colour{0.3f + i * 0.03f, 1 - i * 0.02f, 0.5f, 0.35f + (i % 3) * 0.2f};
        layer.drawQuad({8.0f + i, 10.0f + i % 5, 30, 20}, texture, WHOLE, material, colour);
        // Ending the frame sends the open batch, so each quad goes to the GPU alone.
        if (oneByOne) layer.endFrame();
    }
    layer.endFrame();
}

// The picture drawn quad by quad is the reference. Both runs use the same textures and must agree
// byte for byte, with no tolerance, because batching may change how quads are sent but not what
// they show.
TEST_F(BatchingTest, BatchedPictureIsExactlyTheOneDrawnQuadByQuad) {
    TextureHandle a = quadrants(), b = solid({255, 255, 255, 200});
    drawScene(*layer, a, b, true);
    std::vector<uint8_t> oneByOne = picture();
    int oneByOneCalls = layer->drawCallCount();

    // Starts the count of draw calls again at 0, so the number checked below belongs to the
    // batched run alone.
    layer->beginFrame(gl.width(), gl.height());
    drawScene(*layer, a, b, false);
    EXPECT_EQ(picture(), oneByOne);
    // 24 quads; the mask is geometry and sends nothing of its own.
    EXPECT_EQ(oneByOneCalls, 24);
    // Texture and material change after quads 4, 5, 7, 10, 11, 12, 15 and 20, which makes nine
    // runs.
    EXPECT_LE(layer->drawCallCount(), 9);
}

TEST_F(BatchingTest, DrawCallsFollowTheTextureMaterialAndClipChanges) {
    TextureHandle a = quadrants(), b = solid({255, 0, 0, 255});
    std::vector<platform::MeshVertex> triangle = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {0, 1, 0, 0, 1}};
    const Rect r{0, 0, 8, 8};
    auto quads = [&](int count, TextureHandle texture, Material material) {
        for (int i = 0; i < count; ++i) layer->drawQuad(r, texture, WHOLE, material, WHITE);
    };
    struct Step {
        const char* what;
        std::function<void()> action;
        int sent;  // draw calls sent so far; the open batch is not among them
    };
    // The steps run in order on one layer and the counts add up. A batch is counted when something
    // forces it out, so a change of texture raises the number for the quads before it, not for the
    // new ones.
    const Step steps[] = {
        {"three quads of a", [&] { quads(3, a, Material::Opaque); }, 0},
        {"a new colour and transform keep the batch",
         [&] {
             layer->setModelTransform(translation(5, 5));
             layer->drawQuad(r, a, WHOLE, Material::Opaque, {1, 0, 0, 0.5f});
         },
         0},
        {"texture b", [&] { quads(1, b, Material::Opaque); }, 1},
        {"untinted among tinted keeps the batch", [&] { quads(1, b, Material::OpaqueNoColor); }, 1},
        {"another material", [&] { quads(1, b, Material::Addition); }, 2},
        {"a clip: depth clear and two mask quads beside the quads to come",
         [&] {
             // The depth clear sends the open Addition batch, which takes the count from 2 to 3.
             layer->clear(0, 0, 0, 0, false, true);
             for (int i = 0; i < 2; ++i) layer->drawQuad({20, 20, 8, 8}, 0, WHOLE, Material::Mask, WHITE);
         },
         3},
        // The mask is kept as geometry: it sends nothing itself.
        {"masked quads", [&] { quads(5, b, Material::OpaqueMasked); }, 3},
        {"a read-back", [&] { layer->readPixels(0, 0, 1, 1); }, 4},
        {"a mesh between quads of b",
         [&] {
             // The quad waits until the mesh pushes it out, and the mesh until the next quad does:
             // 4 becomes 6, with the last quad still open.
             quads(1, b, Material::OpaqueMasked);
             layer->drawMesh(triangle, {0, 1, 2}, Matrix4x4{}, b, Material::OpaqueMasked, WHITE);
             quads(1, b, Material::OpaqueMasked);
         },
         6},
        {"two meshes in a row on b, then one on a",
         [&] {
             // The first mesh sends the waiting quad, the second joins the first, and the third
             // sends that pair because its texture differs: 6 becomes 8.
             layer->drawMesh(triangle, {0, 1, 2}, Matrix4x4{}, b, Material::OpaqueMasked, WHITE);
             layer->drawMesh(triangle, {0, 1, 2}, Matrix4x4{}, b, Material::OpaqueMasked, WHITE);
             layer->drawMesh(triangle, {0, 1, 2}, Matrix4x4{}, a, Material::OpaqueMasked, WHITE);
         },
         8},
        {"an offscreen target and back",
         [&] {
             // Changing the target sends what is open, both going in and coming out: first the
             // mesh on a, then the quad drawn inside. Nothing is left for the end of the frame,
             // which is why its count stays at 10.
             layer->pushRenderTarget(8, 8, 0);
             quads(1, b, Material::OpaqueMasked);
             layer->popRenderTarget();
         },
         10},
        {"the end of the frame", [&] { layer->endFrame(); }, 10},
    };
    for (const Step& step : steps) {
        step.action();
        EXPECT_EQ(layer->drawCallCount(), step.sent) << step.what;
    }
    layer->beginFrame(gl.width(), gl.height());
    EXPECT_EQ(layer->drawCallCount(), 0) << "a new frame counts from 0";
}

// A batch refers to its texture by handle, so quads still waiting must be sent before the pixels
// change or the texture goes. Otherwise the left half would turn green too.
TEST_F(BatchingTest, QuadsAskedForBeforeATextureChangesShowItAsItWas) {
    TextureHandle texture = solid({255, 0, 0, 255});
    fill({0, 0, 0, 255});
    layer->drawQuad({0, 0, 32, 64}, texture, WHOLE, Material::Default, WHITE);
    const uint8_t green[4] = {0, 255, 0, 255};
    layer->updateTexture(texture, green);
    layer->drawQuad({32, 0, 32, 64}, texture, WHOLE, Material::Default, WHITE);
    EXPECT_TRUE(near(at(10, 10), {255, 0, 0, 255})) << at(10, 10);
    EXPECT_TRUE(near(at(50, 10), {0, 255, 0, 255})) << at(50, 10);

    // Destroyed while batched: what was asked for before still lands.
    fill({0, 0, 0, 255});
    layer->drawQuad({0, 0, 64, 64}, texture, WHOLE, Material::Default, WHITE);
    // The quad is still waiting at this point, and the read below must find it drawn.
    layer->destroyTexture(texture);
    EXPECT_TRUE(near(at(10, 10), {0, 255, 0, 255})) << at(10, 10);
}

TEST_F(BatchingTest, MeshesInARowOnOneTextureGoTogetherEachWhereItsTransformPutsIt) {
    // Two squares of one mesh, each moved by its own transform, and a third
    // after the texture changed: each index must reach its own vertices.
    TextureHandle texture = solid({255, 0, 0, 255});
    // In pixel units, since the fixture's projection is still in force: a square of 16 pixels from
    // the origin.
    const std::vector<platform::MeshVertex> square = {
        {0, 0, 0, 0, 0}, {16, 0, 0, 1, 0}, {0, 16, 0, 0, 1}, {16, 16, 0, 1, 1}};
    const std::vector<uint16_t> indices = {0, 1, 2, 3, 2, 1};
    fill({0, 0, 0, 255});
    const int before = layer->drawCallCount();
    layer->drawMesh(square, indices, translation(0, 0, 0), texture, Material::Opaque, WHITE);
    // The second mesh's vertices follow the first's four, so its indices 0 to 3 must become 4 to
    // 7. Left as they were, they would draw the first square again, and (48, 48) would stay black.
    layer->drawMesh(square, indices, translation(40, 40, 0), texture, Material::Opaque, WHITE);
    EXPECT_EQ(layer->drawCallCount(), before) << "both wait together";
    const uint8_t green[4] = {0, 255, 0, 255};
    layer->updateTexture(texture, green);
    EXPECT_EQ(layer->drawCallCount(), before + 1) << "sent before the texture changed, in one call";
    layer->drawMesh(square, indices, translation(40, 0, 0), texture, Material::Opaque, WHITE);
    // This read sends the third square, which accounts for the second of the two calls counted at
    // the end.
    EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255})) << at(8, 8);
    EXPECT_TRUE(near(at(48, 48), {255, 0, 0, 255})) << at(48, 48);
    EXPECT_TRUE(near(at(48, 8), {0, 255, 0, 255})) << at(48, 8);
    EXPECT_TRUE(near(at(8, 48), {0, 0, 0, 255})) << at(8, 48);
    EXPECT_EQ(layer->drawCallCount(), before + 2);
}

TEST_F(BatchingTest, AFullBatchIsSentAndANewOneBegun) {
    fill({0, 0, 0, 255});
    // One quad more than a batch holds, in columns a pixel wide that start again at the left after
    // 64. The full batch makes the first call, and the quad left over makes the second when the
    // frame ends.
    for (int i = 0; i < platform::QuadBatch::MAX_QUADS + 1; ++i)
        layer->drawQuad({static_cast<float>(i % 64), 0, 1, 64}, 0, WHOLE, Material::Opaque, WHITE);
    layer->endFrame();
    EXPECT_EQ(layer->drawCallCount(), 2);
    EXPECT_TRUE(near(at(63, 63), {255, 255, 255, 255}));
}

}  // namespace
}  // namespace gltest
