// The drawing layer on a real (offscreen) GL: where quads land, what the
// materials do, the clip mask, offscreen targets and perspective meshes.
#include "platform/gl/GlDrawingLayer.h"

#include <GLES2/gl2.h>

#include "GlLayerFixture.h"

namespace gltest {
namespace {

using DrawingLayerTest = GlLayerTest;

// Source rectangles are fractions of the texture with y counting up, while the quad's own y counts
// down the picture. The source {0, 0.5, 0.5, 0.5} is therefore the texture's upper left quarter,
// and both probed corners must be red.
TEST_F(DrawingLayerTest, SourceRectanglesCountFromTheBottomLeftAndTheTopEdgeShowsTheTop) {
    // Red at the top left, green at the top right, blue at the bottom left and yellow at the
    // bottom right, so a flip or a swap of axes shows as a wrong colour.
    TextureHandle texture = quadrants();
    struct Case {
        Rect source;
        Rgba topLeft, bottomRight;  // of the drawn quad
    };
    const Case cases[] = {
        {{0, 0, 1, 1}, {255, 0, 0, 255}, {255, 255, 0, 255}},
        {{0, 0.5f, 0.5f, 0.5f}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {{0.5f, 0, 0.5f, 0.5f}, {255, 255, 0, 255}, {255, 255, 0, 255}},
        {{0, 0, 1, 0.5f}, {0, 0, 255, 255}, {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        // Every case draws over the same pixels, so the picture is wiped first.
        fill({0, 0, 0, 255});
        layer->drawQuad({8, 8, 32, 32}, texture, c.source, Material::Default, WHITE);
        // The quad covers 8 to 40 both ways, which puts (10, 10) and (37, 37) just inside opposite
        // corners and (45, 45) outside.
        EXPECT_TRUE(near(at(10, 10), c.topLeft)) << c.source.x << "," << c.source.y << ": " << at(10, 10);
        EXPECT_TRUE(near(at(37, 37), c.bottomRight)) << c.source.x << "," << c.source.y << ": " << at(37, 37);
        EXPECT_TRUE(near(at(45, 45), {0, 0, 0, 255})) << "outside the quad";
    }
}

TEST_F(DrawingLayerTest, MaterialsTintBlendAndAdd) {
    // A half-transparent texel (200, 100, 40, 128) over grey 64, tinted (0.5, 1, 0.5).
    TextureHandle texel = solid({200, 100, 40, 128});
    const Colour tint{0.5f, 1, 0.5f, 1};
    struct Case {
        Material material;
        Colour colour;
        Rgba expected;
    };
    // Blending by alpha weighs the texel by 128/255, about 0.5: red is 200 * 0.5 + 64 * 0.5 = 132,
    // and 82 once the tint has halved the 200. A colour alpha of 0.5 brings the weight to about
    // 0.25, giving 50 + 48 = 98. Addition ignores the texel's alpha: 64 + 200 is capped at 255,
    // and green is 64 + 100 = 164.
    const Case cases[] = {
        {Material::Default, tint, {132, 82, 52, 255}},           // untinted, blended by alpha
        {Material::OpaqueNoColor, tint, {132, 82, 52, 255}},     // likewise
        {Material::Opaque, tint, {82, 82, 42, 255}},             // tinted, then blended
        {Material::Opaque, {1, 1, 1, 0.5f}, {98, 73, 58, 255}},  // the colour's alpha fades it further
        {Material::OpaqueMasked, tint, {82, 82, 42, 255}},       // no mask drawn: as Opaque
        {Material::OpaqueMaskedNoColor, tint, {132, 82, 52, 255}},
        {Material::Addition, tint, {255, 164, 104, 255}},  // adds the untinted texel
        {Material::Mask, tint, {64, 64, 64, 255}},         // no colour at all
    };
    for (const Case& c : cases) {
        fill({64, 64, 64, 255});
        layer->drawQuad({0, 0, 64, 64}, texel, WHOLE, c.material, c.colour);
        EXPECT_TRUE(near(at(32, 32), c.expected))
            << "material " << static_cast<int>(c.material) << ": " << at(32, 32) << " expected " << c.expected;
    }
}

TEST_F(DrawingLayerTest, NoTextureDrawsTheColourAlone) {
    fill({0, 0, 0, 255});
    // Texture handle 0 stands for no texture. The green of 0.5 comes to 127.5, hence the
    // comparison with a tolerance.
    layer->drawQuad({0, 0, 64, 64}, 0, WHOLE, Material::Opaque, {1, 0.5f, 0, 1});
    EXPECT_TRUE(near(at(5, 5), {255, 128, 0, 255})) << at(5, 5);
}

// The player's Fast picture: the frame drawn on half the framebuffer each
// way, then stretched over all of it.
TEST_F(DrawingLayerTest, AFrameDrawnAtHalfScaleFillsTheWholeFramebuffer) {
    TextureHandle texture = quadrants();
    // A frame is already open when the test starts. It has to end first, because the scale is an
    // argument of beginFrame.
    layer->endFrame();
    for (int frame = 0; frame < 2; ++frame) {  // the second reuses the copy's texture
        layer->beginFrame(gl.width(), gl.height(), 0.5f);
        layer->loadPixelProjection(0, SIZE, SIZE, 0);
        // Only the area drawn to shrinks. The projection still spans SIZE units, so callers keep
        // their coordinates whatever the scale.
        EXPECT_FLOAT_EQ(layer->letterbox().width, SIZE / 2.0f);
        layer->drawQuad({0, 0, 64, 64}, texture, WHOLE, Material::OpaqueNoColor, WHITE);
        layer->endFrame();
        // Read after endFrame, when the picture has been stretched. The probes lie well away from
        // the seams at 32, where stretching may mix neighbouring colours.
        EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255}, 8)) << at(8, 8);
        EXPECT_TRUE(near(at(56, 8), {0, 255, 0, 255}, 8)) << at(56, 8);
        EXPECT_TRUE(near(at(8, 56), {0, 0, 255, 255}, 8)) << at(8, 56);
        EXPECT_TRUE(near(at(56, 56), {255, 255, 0, 255}, 8)) << at(56, 56);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    // Leaves a frame open at full scale, as the test found it.
    layer->beginFrame(gl.width(), gl.height());
}

TEST_F(DrawingLayerTest, RotatedTintedQuad) {
    TextureHandle texture = quadrants();
    fill({30, 34, 40, 255});
    // The quad spans 12 to 52, so it turns about its own centre. At 30 degrees it reaches 20 *
    // (cos 30 + sin 30) = 27.3 pixels from there, which keeps all its corners inside the picture.
    layer->setModelTransform(rotationAbout(30, 32, 32));
    layer->drawQuad({12, 12, 40, 40}, texture, WHOLE, Material::Opaque, {1, 0.8f, 0.6f, 0.9f});
    expectMatchesGolden(picture(), SIZE, SIZE, "gl-rotated-tinted-quad");
}

// The painter's clip: depth cleared, then the mask drawn around the clip
// rectangle, here under a rotation of 45 degrees about the picture's centre.
void maskAllBut(platform::GlDrawingLayer& layer, const Rect& clip, const Matrix4x4& transform) {
    // Clears depth but leaves the colours, so a new mask replaces the previous one without
    // touching what has been drawn.
    layer.clear(0, 0, 0, 0, false, true);
    layer.pushMatrices();
    // Applies to the mask alone: the matching pop brings back the caller's transform, so what is
    // drawn through the mask is not turned with it.
    layer.setModelTransform(transform);
    // The side strips take the full height and the other two only the clip's width, so the four
    // meet without overlapping. For the clip {16, 16, 32, 32} the upper piece ends at y 16 and the
    // lower one starts at y 48. Their great length keeps the picture's corners covered at any
    // rotation.
    const Rect around[] = {
        {clip.x - 100000, -100000, 100000, 200000},
        {clip.x + clip.width, -100000, 100000, 200000},
        {clip.x, -100000, clip.width, clip.y + 100000},
        {clip.x, clip.y + clip.height, clip.width, 100000},
    };
    for (const Rect& r : around) layer.drawQuad(r, 0, WHOLE, Material::Mask, WHITE);
    layer.popMatrices();
}

TEST_F(DrawingLayerTest, MaskedDrawingStaysInsideARotatedMask) {
    TextureHandle texture = quadrants();
    fill({20, 20, 60, 255});
    maskAllBut(*layer, {16, 16, 32, 32}, rotationAbout(45, 32, 32));
    // At alpha 0.8, red over the (20, 20, 60) background gives 0.8 * 255 + 0.2 * 20 = 208, then 4
    // and 12, which is the colour expected near the top corner below.
    layer->drawQuad({0, 0, 64, 64}, texture, WHOLE, Material::OpaqueMasked, {1, 1, 1, 0.8f});
    // Overlapping masked quads both land: the masked materials leave depth alone.
    layer->drawQuad({24, 24, 16, 16}, 0, WHOLE, Material::OpaqueMasked, {0, 0, 0, 1});
    // The black colour must be ignored by this material: the half-transparent white texel then
    // turns the black square beneath it to grey 128.
    layer->drawQuad({28, 28, 8, 8}, solid({255, 255, 255, 128}), WHOLE, Material::OpaqueMaskedNoColor, {0, 0, 0, 1});
    expectMatchesGolden(picture(), SIZE, SIZE, "gl-masked-under-rotated-mask");

    // The clip is a diamond about (32, 32) reaching 22.6 pixels along the axes.
    EXPECT_TRUE(near(at(26, 16), {208, 4, 12, 255})) << "inside, near the top corner: " << at(26, 16);
    // A point is inside the diamond when its distances from 32 in x and y add up to no more than
    // 22.6. (26, 16) gives 6 + 16 = 22 and is drawn, while (32, 7) gives 25 and keeps the
    // background.
    EXPECT_TRUE(near(at(32, 7), {20, 20, 60, 255})) << "outside, above: " << at(32, 7);
    EXPECT_TRUE(near(at(3, 3), {20, 20, 60, 255})) << "outside, corner: " << at(3, 3);
    EXPECT_TRUE(near(at(32, 32), {128, 128, 128, 255})) << "white at half over black: " << at(32, 32);

    // A depth clear lifts the mask.
    layer->clear(0, 0, 0, 0, false, true);
    layer->drawQuad({0, 0, 64, 64}, texture, WHOLE, Material::OpaqueMasked, WHITE);
    EXPECT_TRUE(near(at(3, 3), {255, 0, 0, 255})) << at(3, 3);
}

// The mask is drawn only where masked drawing lands, when it lands there:
// each masked draw must still find it, and a depth clear must still lift it
// wherever the mask was drawn before.
TEST_F(DrawingLayerTest, MaskedDrawsFindTheMaskWhereverAndWheneverTheyLand) {
    fill({50, 50, 50, 255});
    const Matrix4x4 none;
    // Leaves the left half open, so the red square below is inside the clip and both green ones
    // are outside.
    maskAllBut(*layer, {0, 0, 32, 64}, none);
    layer->drawQuad({4, 4, 8, 8}, 0, WHOLE, Material::OpaqueMasked, {1, 0, 0, 1});
    layer->drawQuad({40, 4, 16, 16}, 0, WHOLE, Material::OpaqueMasked, {0, 1, 0, 1});
    // The target has its own depth, and clearing it must not lift the mask that belongs to the
    // screen.
    layer->pushRenderTarget(8, 8, 16);
    layer->clear(0, 0, 0, 0, true, true);
    layer->popRenderTarget();
    layer->drawQuad({36, 36, 20, 20}, 0, WHOLE, Material::OpaqueMasked, {0, 1, 0, 1});
    EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255})) << "inside the clip: " << at(8, 8);
    EXPECT_TRUE(near(at(48, 8), {50, 50, 50, 255})) << "masked: " << at(48, 8);
    EXPECT_TRUE(near(at(45, 45), {50, 50, 50, 255})) << "masked after a target came and went: " << at(45, 45);

    // Swaps the open half. The blue quad covers the whole picture, so it shows both that the old
    // mask is gone on the right and that the new one holds on the left, where the earlier red
    // stays.
    maskAllBut(*layer, {32, 0, 32, 64}, none);
    layer->drawQuad({0, 0, 64, 64}, 0, WHOLE, Material::OpaqueMasked, {0, 0, 1, 1});
    EXPECT_TRUE(near(at(48, 8), {0, 0, 255, 255})) << "where the old mask was drawn, now clear: " << at(48, 8);
    EXPECT_TRUE(near(at(60, 60), {0, 0, 255, 255})) << at(60, 60);
    EXPECT_TRUE(near(at(8, 8), {255, 0, 0, 255})) << "now masked: " << at(8, 8);
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(DrawingLayerTest, AdditionGlows) {
    // Makes a round spot that fades to black at its rim. Black adds nothing, so under Addition the
    // texture's square outline stays invisible.
    auto blob = [this](Rgba colour) {
        auto pixels = texturePixels(32, 32, [colour](int x, int y) {
            // 15.5 is the middle of texels 0 to 31. In the corners the distance exceeds 1, about
            // 1.37 at (0, 0), and without the max below the colour would go negative.
            float dx = (x - 15.5f) / 16, dy = (y - 15.5f) / 16;
            float t = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            return Rgba{static_cast<int>(colour.red * t), static_cast<int>(colour.green * t),
                        static_cast<int>(colour.blue * t), 255};
        });
        return layer->createTexture(32, 32, pixels.data(), false, WrapMode::Clamp);
    };
    fill({16, 16, 24, 255});
    layer->drawQuad({4, 6, 40, 40}, blob({255, 40, 40, 255}), WHOLE, Material::Addition, WHITE);
    layer->drawQuad({20, 6, 40, 40}, blob({40, 255, 40, 255}), WHOLE, Material::Addition, WHITE);
    layer->drawQuad({12, 20, 40, 40}, blob({40, 40, 255, 255}), WHOLE, Material::Addition, WHITE);
    expectMatchesGolden(picture(), SIZE, SIZE, "gl-addition");
}

TEST_F(DrawingLayerTest, AdditionOntoOpaqueBlackCopiesATextureExactly) {
    // How a bitmap is copied for reading its pixels: transparency must survive.
    auto pixels = texturePixels(8, 8, [](int x, int y) { return Rgba{x * 32, y * 32, 7 * x + y, (x * 8 + y) * 4}; });
    // Alpha is (x * 8 + y) * 4, so it runs from 0 to 252 and differs for each texel: a shifted,
    // flipped or flattened copy cannot compare equal.
    TextureHandle texture = layer->createTexture(8, 8, pixels.data(), false, WrapMode::Clamp);
    layer->pushRenderTarget(8, 8, 0);
    layer->pushMatrices();
    layer->loadPixelProjection(0, 8, 8, 0);
    // The target starts with full alpha, yet the copy must come back with the texture's own alpha
    // and not with 255 everywhere.
    layer->clear(0, 0, 0, 1, true, true);
    layer->drawQuad({0, 0, 8, 8}, texture, WHOLE, Material::Addition, WHITE);
    // Compared exactly, which works because 8 texels land on 8 pixels and no neighbours are mixed.
    EXPECT_EQ(layer->readPixels(0, 0, 8, 8), pixels);
    layer->popMatrices();
    layer->popRenderTarget();
}

TEST_F(DrawingLayerTest, OffscreenTargetKeptAsATexture) {
    TextureHandle texture = quadrants();
    layer->pushRenderTarget(32, 32, 16);
    layer->pushMatrices();
    layer->loadPixelProjection(0, 32, 32, 0);
    // Starts transparent, so whatever the mask holds off stays transparent in the kept texture.
    layer->clear(0, 0, 0, 0, true, true);
    // Masking works inside a target that has depth.
    maskAllBut(*layer, {4, 4, 24, 24}, rotationAbout(20, 16, 16));
    layer->drawQuad({0, 0, 32, 32}, texture, WHOLE, Material::OpaqueMaskedNoColor, WHITE);
    layer->popMatrices();
    // Ends the target as popRenderTarget does, but hands its picture over as a texture that the
    // caller must destroy, as done at the end of the test.
    TextureHandle kept = layer->popRenderTargetToTexture();
    ASSERT_NE(kept, 0u);

    fill({90, 90, 90, 255});
    layer->drawQuad({0, 0, 32, 32}, kept, WHOLE, Material::Default, WHITE);
    layer->drawQuad({32, 16, 32, 48}, kept, WHOLE, Material::Opaque, {1, 1, 1, 0.5f});
    expectMatchesGolden(picture(), SIZE, SIZE, "gl-offscreen-target");
    // Kept upright, and transparent where the mask held the texture off.
    EXPECT_TRUE(near(at(10, 10), {255, 0, 0, 255})) << at(10, 10);
    // (1, 1) lies outside the turned clip, so the grey drawn beneath must show through.
    EXPECT_TRUE(near(at(1, 1), {90, 90, 90, 255})) << at(1, 1);
    layer->destroyTexture(kept);
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(DrawingLayerTest, TargetsNestAndPoppingRestoresTheOuterOne) {
    fill({0, 0, 255, 255});
    layer->pushRenderTarget(16, 16, 0);
    layer->clear(1, 0, 0, 1, true, false);
    layer->pushRenderTarget(8, 8, 0);
    layer->clear(0, 1, 0, 1, true, false);
    // Checks every pixel of the inner target, so a clear that covered only part of it would fail.
    EXPECT_EQ(layer->readPixels(0, 0, 8, 8), texturePixels(8, 8, [](int, int) { return Rgba{0, 255, 0, 255}; }));
    layer->popRenderTarget();
    // Back in the 16x16 target: still red, and drawing covers all of it.
    EXPECT_TRUE(near(pixelAt(layer->readPixels(15, 15, 1, 1), 1, 0, 0), {255, 0, 0, 255}));
    layer->pushMatrices();
    // The arguments are left, right, bottom and top. With bottom 16 and top 0, y counts down from
    // the upper edge, so the quad below fills the upper half.
    layer->loadPixelProjection(0, 16, 16, 0);
    layer->drawQuad({0, 0, 16, 8}, 0, WHOLE, Material::Opaque, {1, 1, 1, 1});
    // Rows come back from the bottom up, the opposite of the drawing coordinates: the white upper
    // half ends in row 15 and the red lower half begins in row 0.
    std::vector<uint8_t> target = layer->readPixels(0, 0, 16, 16);
    EXPECT_TRUE(near(pixelAt(target, 16, 0, 15), {255, 255, 255, 255})) << "the top row is the last row";
    EXPECT_TRUE(near(pixelAt(target, 16, 15, 0), {255, 0, 0, 255})) << "the bottom row is the first";
    layer->popMatrices();
    layer->popRenderTarget();
    // The screen again, with its whole viewport.
    EXPECT_TRUE(near(at(40, 40), {0, 0, 255, 255})) << at(40, 40);
    // The far corner is probed next because a viewport left at 16x16 would not reach it.
    layer->drawQuad({0, 0, 64, 64}, 0, WHOLE, Material::Opaque, {0, 1, 1, 1});
    EXPECT_TRUE(near(at(63, 63), {0, 255, 255, 255})) << at(63, 63);
}

TEST_F(DrawingLayerTest, MeshesAreTexturedInTruePerspective) {
    // A wall receding to the right: near edge at z = -1 (x = -1), far edge at
    // z = -3 (x = 1). Its texture's halves meet at the wall's middle, which
    // projects to the picture's centre; affine texturing would put the seam
    // a third of the way across instead.
    auto halves = texturePixels(2, 1, [](int x, int) {
        return x == 0 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
    });
    TextureHandle texture = layer->createTexture(2, 1, halves.data(), false, WrapMode::Clamp);
    // With a 90 degree view a point lands at x / -z. The near edge goes to -1, the picture's left
    // side, the far edge to 1/3, about pixel 43, and the middle (x 0, z -2) to 0, pixel 32.
    std::vector<platform::MeshVertex> wall = {
        {-1, -1, -1, 0, 0}, {-1, 1, -1, 0, 1}, {1, -1, -3, 1, 0}, {1, 1, -3, 1, 1}};
    layer->setProjection(perspective(90, 1, 0.5f, 10));
    fill({0, 0, 128, 255});
    layer->drawMesh(wall, {0, 2, 1, 1, 2, 3}, Matrix4x4{}, texture, Material::Default, WHITE);
    // Stays -1 if no bright pixel turns up, which fails the check below.
    int seam = -1;
    // The background right of the wall has no red, so only the texture's white half can end the
    // search.
    for (int x = 0; x < SIZE; ++x)
        if (at(x, 32).red > 128) {
            seam = x;
            break;
        }
    EXPECT_NEAR(seam, 32, 1);
}

TEST_F(DrawingLayerTest, PerspectiveGroundMesh) {
    // A checkered ground seen from above it, repeating into the distance.
    auto checks = texturePixels(8, 8, [](int x, int y) {
        return (x / 4 + y / 4) % 2 ? Rgba{230, 210, 150, 255} : Rgba{90, 140, 60, 255};
    });
    TextureHandle texture = layer->createTexture(8, 8, checks.data(), true, WrapMode::Repeat);
    // Texture coordinates run to 4 across and 16 into the distance, so the 8x8 pattern repeats
    // that many times. This relies on WrapMode::Repeat: clamping would smear the edge texels over
    // most of the ground.
    std::vector<platform::MeshVertex> ground = {
        {-4, -1, -1, 0, 0}, {4, -1, -1, 4, 0}, {-4, -1, -20, 0, 16}, {4, -1, -20, 4, 16}};
    layer->setProjection(perspective(65, 1, 0.5f, 100));
    fill({120, 170, 220, 255});
    layer->drawMesh(ground, {0, 1, 2, 3, 2, 1}, translation(0, -0.2f, 0), texture, Material::Opaque, {1, 1, 1, 1});
    expectMatchesGolden(picture(), SIZE, SIZE, "gl-perspective-mesh");
}

TEST_F(DrawingLayerTest, PoppingTheMatricesRestoresTheOuterTransform) {
    fill({0, 0, 0, 255});
    layer->pushMatrices();
    layer->setModelTransform(translation(32, 0));
    layer->loadPixelProjection(0, 32, 32, 0);  // also resets the model transform
    // 16 units of a 32 unit projection cover 32 of the 64 pixels, which takes in (20, 20). Had the
    // translation survived, the quad would start beyond the right edge.
    layer->drawQuad({0, 0, 16, 16}, 0, WHOLE, Material::Opaque, {1, 0, 0, 1});
    layer->popMatrices();
    // Back under the outer projection this covers x 0 to 16. If the translation by 32 had leaked
    // out, the green would be at (40, 56) instead.
    layer->drawQuad({0, 48, 16, 16}, 0, WHOLE, Material::Opaque, {0, 1, 0, 1});
    EXPECT_TRUE(near(at(20, 20), {255, 0, 0, 255})) << "twice the size, not moved: " << at(20, 20);
    EXPECT_TRUE(near(at(8, 56), {0, 255, 0, 255})) << at(8, 56);
    EXPECT_TRUE(near(at(40, 56), {0, 0, 0, 255})) << at(40, 56);

    // One pop too many, then a projection of no width. Each is answered with one log line, and the
    // lines are checked in the order of the calls.
    layer->popMatrices();
    layer->loadPixelProjection(5, 5, 0, 10);
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("without a matching push"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("left != right"), std::string::npos) << logs[1];
}

TEST_F(DrawingLayerTest, ReadingBeyondTheTargetGivesTransparentBlack) {
    fill({255, 255, 255, 255});
    // The block starts at 62 in a picture of 64, so its columns and rows 0 and 1 are real pixels
    // and 2 and 3 lie beyond the edge. The result keeps its full size of 4 * 4 * 4 = 64 bytes.
    std::vector<uint8_t> pixels = layer->readPixels(62, 62, 4, 4);
    ASSERT_EQ(pixels.size(), 64u);
    EXPECT_TRUE(near(pixelAt(pixels, 4, 1, 1), {255, 255, 255, 255}));
    EXPECT_TRUE(near(pixelAt(pixels, 4, 2, 1), {0, 0, 0, 0}));
    EXPECT_TRUE(near(pixelAt(pixels, 4, 1, 2), {0, 0, 0, 0}));
    EXPECT_TRUE(layer->readPixels(0, 0, 0, 5).empty());
}

TEST_F(DrawingLayerTest, BadMeshesAreRefusedWithALogLine) {
    fill({0, 0, 0, 255});
    std::vector<platform::MeshVertex> triangle = {{-1, -1, 0, 0, 0}, {1, -1, 0, 1, 0}, {0, 1, 0, 0, 1}};
    // Without a projection the vertices are already in the GL's -1 to 1 range, so the triangle
    // covers the picture's middle.
    layer->setProjection(Matrix4x4{});
    // Index 3 is one past the last of three vertices, and the next call has two indices where a
    // triangle needs three. A mesh is refused before anything of it reaches the picture.
    layer->drawMesh(triangle, {0, 1, 3}, Matrix4x4{}, 0, Material::Opaque, WHITE);
    layer->drawMesh(triangle, {0, 1}, Matrix4x4{}, 0, Material::Opaque, WHITE);
    EXPECT_TRUE(near(at(32, 40), {0, 0, 0, 255}));
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("beyond its 3 vertices"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("not a multiple of three"), std::string::npos) << logs[1];
    // The same triangle with valid indices does draw, which shows that the pixel stayed black
    // because of the refusals.
    layer->drawMesh(triangle, {0, 1, 2}, Matrix4x4{}, 0, Material::Opaque, WHITE);
    EXPECT_TRUE(near(at(32, 40), {255, 255, 255, 255}));
}

TEST(DrawingLayerLetterboxTest, ThePictureIsCentredBetweenBlackBarsAndReadRelativeToItself) {
    GlTestContext gl(64, 64);
    SKIP_WITHOUT_GL(gl);
    // A 64x32 picture on a 64x64 framebuffer fits at its own size, leaving 64 - 32 = 32 rows,
    // split into bars of 16 above and below.
    platform::GlDrawingLayer layer(64, 32);
    layer.beginFrame(gl.width(), gl.height());
    // A plain GL clear ignores the viewport, so black bars after this show that the layer keeps
    // the red to the picture.
    layer.clear(1, 0, 0, 1, true, true);
    layer.endFrame();
    std::vector<uint8_t> framebuffer(64 * 64 * 4);
    // Goes past the layer to see the bars, which its own readPixels does not count as part of the
    // picture.
    glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, framebuffer.data());
    // Rows 15 and 48 are the last of the bars next to the picture, and 16 and 47 the picture's
    // first and last, so an offset of one row is caught.
    for (int row : {0, 15, 48, 63}) EXPECT_EQ(pixelAt(framebuffer, 64, 10, row).red, 0) << "bar row " << row;
    for (int row : {16, 47}) EXPECT_EQ(pixelAt(framebuffer, 64, 10, row).red, 255) << "picture row " << row;
    // Row 0 here is framebuffer row 16. Were it counted from the framebuffer's edge, the first
    // pixel would be a black one from the bar.
    std::vector<uint8_t> picture = layer.readPixels(0, 0, 64, 32);
    EXPECT_EQ(pixelAt(picture, 64, 0, 0).red, 255);
    EXPECT_EQ(pixelAt(picture, 64, 63, 31).red, 255);
}

}  // namespace
}  // namespace gltest
