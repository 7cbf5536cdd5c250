#include "framework/graphics/QPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/graphics/GraphicsFixture.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QTexture.h"

namespace {

using platform::Material;

std::shared_ptr<QEditableBitmap> solid(int w, int h, uint32_t colour) {
    auto bitmap = std::make_shared<QEditableBitmap>(w, h);
    bitmap->setPixels(std::vector<int32_t>(static_cast<size_t>(w) * h, static_cast<int32_t>(colour)), 0, 0, w, h);
    return bitmap;
}

QMatrix translation(float x, float y) {
    QMatrix m;
    m.translate(x, y);
    return m;
}

void expectRect(const platform::Rect& actual, const platform::Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

void expectCorner(const RecordingDrawingLayer::Point& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

// The screen projection as the shell hands it over: x from 0 to the width,
// y from 0 at the top to the height at the bottom, z from -1 to 100.
QMatrix screenOrtho(float w, float h) {
    platform::Matrix4x4 m;
    m.at(0, 0) = 2 / w;
    m.at(1, 1) = -2 / h;
    m.at(2, 2) = -2.0f / 101;
    m.at(0, 3) = -1;
    m.at(1, 3) = 1;
    m.at(2, 3) = -99.0f / 101;
    return QMatrix(m);
}

class QPainterTest : public GraphicsFixture {};

TEST_F(QPainterTest, OpacityMultipliesAndTheStackOnlyGrows) {
    QPainter painter;
    painter.setOpacity(0.8f);
    painter.save();
    painter.setColor(Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(painter.opacity(), 0.4f);
    painter.setOpacity(1);
    EXPECT_FLOAT_EQ(painter.opacity(), 1);
    painter.save();
    EXPECT_EQ(painter.savedParametersCount(), 3);
    painter.restore();
    painter.restore();
    EXPECT_EQ(painter.color(), Color(1, 1, 1, 0.8f));
    EXPECT_EQ(layer.matrixDepth, 0);

    painter.save();  // reuses the entry left behind
    EXPECT_EQ(painter.savedParametersSize(), 3u);
    EXPECT_EQ(painter.savedParametersCount(), 2);
    painter.restore();
}

TEST_F(QPainterTest, MatricesComposeReplaceAndSurviveRestore) {
    QPainter painter;
    QMatrix move = translation(10, 0);
    QMatrix turn;
    turn.rotate(90);

    painter.setMatrix(move);  // nothing in use: taken as it is
    painter.setMatrix(turn);  // composed after: (1, 0) -> (11, 0) -> (0, 11)
    QPointF p = painter.matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 11, 1e-4f);

    painter.save();
    painter.setMatrix(translation(5, 5));
    painter.restore();
    p = painter.matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x, 0, 1e-4f);
    EXPECT_NEAR(p.y, 11, 1e-4f);

    painter.setMatrix(nullptr);  // off: the next matrix replaces
    EXPECT_FALSE(painter.matrixUsed());
    painter.setMatrix(move);
    EXPECT_EQ(painter.matrix().map(QPointF(1, 0)), QPointF(11, 0));

    painter.setPreMatrix(turn);  // before: (1, 0) -> (0, 1) -> (10, 1)
    p = painter.matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);

    // save() turns a switched-off matrix back on, with its old entries.
    painter.setMatrix(nullptr);
    painter.save();
    EXPECT_TRUE(painter.matrixUsed());
    painter.setMatrix(translation(0, 100));
    p = painter.matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-4f);
    EXPECT_NEAR(p.y, 101, 1e-4f);
    painter.restore();
}

TEST_F(QPainterTest, QuadsLandWhereTheMatricesPutThem) {
    QPainter painter;
    auto sprite = solid(4, 2, RED);
    painter.setScreenMatrix(screenOrtho(SCREEN_W, SCREEN_H));
    painter.save();
    QMatrix turn;
    turn.rotate(90);
    painter.setMatrix(translation(100, 50));
    painter.setMatrix(turn);  // about the screen origin, after the move
    painter.drawPixmap(0, 0, sprite);
    painter.restore();
    ASSERT_EQ(layer.quads.size(), 1u);
    const auto& q = layer.quads[0];
    expectRect(q.destination, {0, 0, 4, 2});
    expectRect(q.source, {0, 0, 1, 1});
    expectCorner(q.corners[0], -50, 100);
    expectCorner(q.corners[1], -50, 104);
    expectCorner(q.corners[3], -52, 100);
}

TEST_F(QPainterTest, MaterialFollowsColourAndClipping) {
    QPainter painter;
    auto sprite = solid(2, 2, RED);
    painter.drawPixmap(0, 0, sprite);
    EXPECT_EQ(layer.quads.back().material, Material::Default);  // nothing chosen yet

    const struct {
        Color colour;
        bool clipping;
        Material expected;
    } cases[] = {
        {Color(1, 1, 1, 1), false, Material::OpaqueNoColor},
        {Color(1, 1, 1, 0.99f), false, Material::Opaque},
        {Color(1, 0.5f, 1, 1), false, Material::Opaque},
        {Color(1, 1, 1, 1), true, Material::OpaqueMaskedNoColor},
        {Color(0.2f, 0.4f, 0.6f, 0.5f), true, Material::OpaqueMasked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        if (c.clipping)
            painter.setClipping(QRect(0, 0, 10, 10));
        else
            painter.clearClipping();
        painter.setOpacity(1);
        painter.setColor(c.colour);
        painter.drawPixmap(0, 0, sprite);
        const auto& q = layer.quads.back();
        EXPECT_EQ(q.material, c.expected);
        if (c.expected == Material::Opaque || c.expected == Material::OpaqueMasked) {
            EXPECT_FLOAT_EQ(q.colour.green, c.colour.g);
            EXPECT_FLOAT_EQ(q.colour.alpha, c.colour.a);
        }
    }
    // restore() chooses again from the restored colour.
    painter.clearClipping();
    painter.setOpacity(1);
    painter.setColor(Color(1, 1, 1, 1));
    painter.save();
    painter.setColor(Color(0, 0, 0, 1));
    painter.restore();
    painter.drawPixmap(0, 0, sprite);
    EXPECT_EQ(layer.quads.back().material, Material::OpaqueNoColor);
}

TEST_F(QPainterTest, SourceRegionsInLogicalPixelsStartOneRowLower) {
    QPainter painter;
    auto texture = solid(40, 40, RED);
    auto tenByTen = texture->scaled(10, 10);
    painter.drawPixmap(QRectF(0, 0, 5, 5), tenByTen, QRectF(0, 0, 10, 10));
    expectRect(layer.quads.back().source, {0, -0.1f, 1, 1});

    auto tall = texture->scaled(10, 20);
    painter.drawPixmap(QRectF(1, 2, 3, 4), tall, QRectF(2, 3, 4, 5));
    expectRect(layer.quads.back().destination, {1, 2, 3, 4});
    expectRect(layer.quads.back().source, {0.2f, 0.55f, 0.4f, 0.25f});

    painter.drawPixmap(7, 8, tall);  // logical size, whole texture
    expectRect(layer.quads.back().destination, {7, 8, 10, 20});
    expectRect(layer.quads.back().source, {0, 0, 1, 1});
}

// Fully transparent margins change no pixel drawn "over": a quad is cut to
// the rest, and the texel bilinear filtering reaches beyond it.
TEST_F(QPainterTest, QuadsLeaveOutTheTransparentMarginsOfTheirImage) {
    // A transparent image (no mip levels) with a red block at columns
    // x0 ... x1 - 1 and rows y0 ... y1 - 1 from the top.
    auto withBlock = [](int w, int h, int x0, int y0, int x1, int y1) {
        auto texture = std::make_shared<QTexture>(w, h, nullptr, false, platform::WrapMode::Clamp);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) texture->setPacked(x, h - 1 - y, RED);
        return std::make_shared<QBitmap>(texture);
    };
    QPainter painter;
    auto image = withBlock(20, 10, 6, 3, 10, 6);
    painter.drawPixmap(QRectF(100, 200, 40, 20), image);
    ASSERT_EQ(layer.quads.size(), 1u);
    // Columns 5-10 and rows 2-6 from the top (rows 3-7 from the bottom).
    expectRect(layer.quads.back().source, {0.25f, 0.3f, 0.3f, 0.5f});
    expectRect(layer.quads.back().destination, {110, 204, 12, 10});

    // Where the visible part touches an edge, the source goes on beyond it
    // as it did (here one row below, as logical source rectangles do).
    auto edge = withBlock(20, 10, 0, 0, 2, 10);
    painter.drawPixmap(QRectF(0, 0, 20, 10), edge, QRectF(0, 0, 20, 10));
    expectRect(layer.quads.back().source, {0, -0.1f, 0.15f, 1});
    expectRect(layer.quads.back().destination, {0, 0, 3, 10});

    // Nothing shows: nothing drawn. Pixels changed: the new ones count.
    auto empty = withBlock(8, 8, 0, 0, 0, 0);
    painter.drawPixmap(QRectF(0, 0, 8, 8), empty);
    EXPECT_EQ(layer.quads.size(), 2u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) empty->texture()->setPacked(x, y, GREEN);
    painter.drawPixmap(QRectF(0, 0, 8, 8), empty);
    ASSERT_EQ(layer.quads.size(), 3u);
    expectRect(layer.quads.back().source, {0, 0, 1, 1});

    // A repeating image is left whole.
    auto tile = withBlock(20, 10, 6, 3, 10, 6);
    tile->texture()->setWrapMode(platform::WrapMode::Repeat);
    painter.drawPixmap(QRectF(0, 0, 40, 20), tile, QRectF(0, -1, 40, 20));
    expectRect(layer.quads.back().source, {0, -1, 2, 2});
}

TEST_F(QPainterTest, NineSlicesKeepCornersAndStretchTheMiddle) {
    QPainter painter;
    auto button = solid(20, 16, RED);
    struct Slice {
        platform::Rect destination, region;  // region in logical pixels
    };
    auto slicesFor = [&](const QRectF& r) {
        layer.quads.clear();
        painter.drawStretchedPixmap(r, button);
        return layer.quads;
    };
    auto expectSlices = [&](const std::vector<RecordingDrawingLayer::Quad>& quads, const std::vector<Slice>& slices) {
        ASSERT_EQ(quads.size(), slices.size());
        for (size_t i = 0; i < slices.size(); ++i) {
            SCOPED_TRACE(i);
            const platform::Rect& g = slices[i].region;
            expectRect(quads[i].destination, slices[i].destination);
            expectRect(quads[i].source, {g.x / 20, (16 - g.y - g.height - 1) / 16, g.width / 20, g.height / 16});
        }
    };
    expectSlices(slicesFor(QRectF(10, 20, 100, 60)), {
                                                         {{10, 20, 10, 8}, {0, 0, 10, 8}},
                                                         {{10, 72, 10, 8}, {0, 8, 10, 8}},
                                                         {{100, 20, 10, 8}, {10, 0, 10, 8}},
                                                         {{100, 72, 10, 8}, {10, 8, 10, 8}},
                                                         {{20, 20, 80, 8}, {10, 0, 0, 8}},
                                                         {{20, 72, 80, 8}, {10, 8, 0, 8}},
                                                         {{10, 28, 10, 44}, {0, 8, 10, 0}},
                                                         {{100, 28, 10, 44}, {10, 8, 10, 0}},
                                                         {{20, 28, 80, 44}, {10, 8, 0, 0}},
                                                     });
    // At the image's own size: four quarters, and edges and centre of no size.
    const auto exact = slicesFor(QRectF(0, 0, 20, 16));
    for (size_t i = 4; i < exact.size(); ++i)
        EXPECT_EQ(exact[i].destination.width * exact[i].destination.height, 0) << i;
    expectRect(exact[3].destination, {10, 8, 10, 8});
}

// Under a rotated scene the clip is the rotated rectangle: the mask is drawn
// around it under the current matrix, and masked draws keep out of it.
TEST_F(QPainterTest, ClippingFollowsTheCurrentMatrix) {
    QPainter painter;
    painter.setScreenMatrix(screenOrtho(SCREEN_W, SCREEN_H));
    QMatrix scene = translation(-160, -100);
    scene.rotate(45);
    scene.translate(160, 100);
    painter.setMatrix(scene);
    layer.calls.clear();
    painter.setClipping(QRect(130, 70, 60, 60));
    EXPECT_EQ(layer.calls.front(), "clear depth");
    ASSERT_EQ(layer.quads.size(), 4u);
    for (const auto& q : layer.quads) EXPECT_EQ(q.material, Material::Mask);
    // The mask's inner edges are the clip's edges turned by 45 degrees about the centre.
    const float d = 30 * std::sqrt(2.0f);
    expectCorner(layer.quads[3].corners[0], 160 - d, 100);  // bottom band: the clip's bottom left
    expectCorner(layer.quads[3].corners[1], 160, 100 + d);  // and bottom right
    expectCorner(layer.quads[2].corners[3], 160, 100 - d);  // top band: the clip's top left
    expectRect(layer.quads[0].destination, {130 - 100000, -100000, 100000, 200000});
    expectRect(layer.quads[2].destination, {130, -100000, 60, 70 + 100000});
    EXPECT_EQ(layer.matrixDepth, 0);

    painter.setMatrix(nullptr);  // the clip stays where it was drawn
    auto fill = solid(SCREEN_W, SCREEN_H, GREEN);
    painter.drawPixmap(0, 0, fill);
    EXPECT_EQ(layer.pixelAt(160, 100), GREEN);
    EXPECT_EQ(layer.pixelAt(160, 100 - 40), GREEN);       // inside the diamond
    EXPECT_EQ(layer.pixelAt(160 + 28, 100 - 28), CLEAR);  // inside the unrotated square only
    EXPECT_EQ(layer.pixelAt(5, 5), CLEAR);

    painter.clearClipping();
    painter.drawPixmap(0, 0, fill);
    EXPECT_EQ(layer.pixelAt(5, 5), GREEN);
}

TEST_F(QPainterTest, OffscreenPainterDrawsIntoACopyOfTheBitmap) {
    auto canvas = solid(8, 8, RED)->scaled(4, 4);  // a logical 4 x 4 over 8 x 8 pixels
    auto dot = solid(1, 1, BLUE);
    layer.calls.clear();
    {
        QPainter offscreen(canvas.get());
        EXPECT_EQ(offscreen.size(), QSize(4, 4));
        offscreen.drawPixmap(QRectF(0, 0, 2, 1), dot);
        offscreen.render();
    }
    EXPECT_EQ(layer.calls.front(), "pushRenderTarget 4x4 depth 0");
    EXPECT_EQ(layer.matrixDepth, 0);
    EXPECT_EQ(layer.targets.size(), 1u);
    ASSERT_EQ(canvas->size(), QSize(4, 4));
    EXPECT_EQ(canvas->texture()->width(), 4);
    std::vector<int32_t> p(16);
    canvas->getPixels(p, 0, 0, 4, 4);
    const int32_t r = int32_t(RED), b = int32_t(BLUE);
    EXPECT_EQ(p, (std::vector<int32_t>{b, b, r, r, r, r, r, r, r, r, r, r, r, r, r, r}));
    const std::vector<std::shared_ptr<QTexture>> recorded = QBitmap::unmanagedTextures();
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), canvas->texture()), recorded.end());

    // One that is never rendered still gives the target back and leaves the bitmap.
    const auto before = canvas->texture();
    { QPainter forgotten(canvas.get()); }
    EXPECT_EQ(layer.targets.size(), 1u);
    EXPECT_EQ(layer.matrixDepth, 0);
    EXPECT_EQ(canvas->texture(), before);
}

TEST_F(QPainterTest, DrawingANullBitmapIsAProgrammingError) {
    QPainter painter;
    const QBitmap* none = nullptr;
    EXPECT_DEBUG_DEATH(painter.drawPixmap(0, 0, none), "null bitmap");
    EXPECT_DEBUG_DEATH(painter.drawStretchedPixmap(QRectF(0, 0, 4, 4), none), "null bitmap");
}

}  // namespace
