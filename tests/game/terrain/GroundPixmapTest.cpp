#include "game/terrain/GroundPixmap.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/graphics/QPainter.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/terrain/GroundFixtures.h"

namespace {

using Heights = GroundPixmap::GroundHeights;

GroundPixmap makeTile(std::optional<Heights> heights, int width, int height, float imageScale = 1) {
    static GroundSurface surface("s");
    GroundPixmap tile("t.png", &surface, heights);
    tile.setImageSize(width, height, imageScale);
    return tile;
}

TEST(GroundPixmapTest, DerivesItsRowsFromTheImageSize) {
    struct Case {
        const char* name;
        std::optional<Heights> heights;
        int width, height;
        float imageScale;
        int elevation, topHeight, topDrawHeight, bottomDrawY, bottomY;
    };
    const Case cases[] = {
        // Margins 32 and 38 at image scale 1 leave a stretched middle.
        {"falling", Heights{10, 20, 20, 10}, 160, 200, 1, -10, 20, 52, 152, 190},
        {"rising", Heights{20, 10, 20, 10}, 160, 200, 1, 10, 20, 52, 152, 190},
        {"half scale", Heights{10, 20, 20, 10}, 160, 200, 0.5f, -10, 20, 36, 171, 190},
        // A short image: the sections shrink to meet at the reference row.
        {"short", Heights{10, 20, 20, 10}, 160, 60, 1, -10, 20, 50, 20, 50},
        {"no profile", std::nullopt, 160, 100, 1, 0, 0, 32, 62, 100},
        {"fractions truncate", Heights{10.5f, 20.9f, 20.9f, 10.5f}, 160, 200, 1.5f, -10, 20, 68, 132, 189},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GroundPixmap tile = makeTile(c.heights, c.width, c.height, c.imageScale);
        EXPECT_EQ(tile.elevation(), c.elevation);
        EXPECT_EQ(tile.topHeight(), c.topHeight);
        EXPECT_EQ(tile.topDrawHeight(), c.topDrawHeight);
        EXPECT_EQ(tile.bottomDrawY(), c.bottomDrawY);
        EXPECT_EQ(tile.bottomY(), c.bottomY);
        EXPECT_EQ(tile.width(), c.width);
        EXPECT_EQ(tile.height(), c.height);
    }
}

TEST(GroundPixmapTest, SurfaceLineRunsFromTheLeftToTheRightColumn) {
    GroundPixmap tile = makeTile(Heights{10, 20, 20, 10}, 11, 100);
    EXPECT_FLOAT_EQ(tile.getTopY(0), 10);
    EXPECT_FLOAT_EQ(tile.getTopY(2.5f), 12.5f);
    EXPECT_FLOAT_EQ(tile.getTopY(10), 20);  // the right edge is the last column
    EXPECT_FLOAT_EQ(tile.heightX(10), 0);   // the reference row sits at the baseline

    GroundPixmap flat = makeTile(std::nullopt, 11, 100);
    EXPECT_FLOAT_EQ(flat.getTopY(7), 0);

    // One column has no slope to spread: the left row, not a division by zero.
    GroundPixmap narrow = makeTile(Heights{10, 20, 20, 10}, 1, 100);
    EXPECT_FLOAT_EQ(narrow.getTopY(0), 10);
    EXPECT_EQ(narrow.elevation(), 0);
}

TEST(GroundPixmapTest, WaterSeaBedLiesItsDepthBelowTheSurface) {
    GroundPixmap sea = makeTile(std::nullopt, 160, 100);
    sea.setBaseHeight(320);
    EXPECT_FLOAT_EQ(sea.heightX(0), 320);
    EXPECT_FLOAT_EQ(sea.heightX(159), 320);
}

TEST(GroundPixmapTest, BaseNameEndsAtTheFirstUnderscoreOrElseTheFirstDot) {
    static GroundSurface surface("s");
    const std::pair<const char*, const char*> cases[] = {
        {"grass_1.png", "grass"},    {"sea.png", "sea"}, {"a.b_c.png", "a.b"},
        {"sand_to_sea.png", "sand"}, {"rock", "rock"},   {"grass-sea.png", "grass-sea"},
    };
    for (const auto& [name, base] : cases) {
        EXPECT_EQ(GroundPixmap(name, &surface, std::nullopt).getBaseName(), base) << name;
    }
}

}  // namespace

namespace {

// The texture rectangle the painter makes of a source region of a w x h bitmap.
platform::Rect textureSource(float sx, float sy, float sw, float sh, float w, float h) {
    return {sx / w, (h - sy - sh - 1) / h, sw / w, sh / h};
}

void expectRect(const platform::Rect& actual, const platform::Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// The top and bottom edge of a quad on the target are these rows.
void expectRows(const RecordingDrawingLayer::Quad& quad, float top, float bottom) {
    EXPECT_NEAR(quad.corners[0].y, top, 1e-3f);
    EXPECT_NEAR(quad.corners[3].y, bottom, 1e-3f);
}

// A tile 10 x 200 with its surface falling from row 10 to row 20: top rows
// [0, 52), middle [52, 152), bottom [152, 200), mirror row 190.
class GroundPixmapDrawTest : public GroundTest {
protected:
    GroundPixmapDrawTest() {
        readCatalogue(std::string("<g><surface>s</surface><ground surface=\"s\" heights=\"10,20\">t.png</ground></g>"));
    }
    void SetUp() override {
        GroundTest::SetUp();
        addImage("scene/t", png(10, 200, GREEN));
        ASSERT_NE(catalogue.getGroundPixmap("t.png", models, 1), nullptr);
        ASSERT_NE(tile("t.png").image(), nullptr);
    }
};

TEST_F(GroundPixmapDrawTest, StretchesTheMiddleDownToTheBaseline) {
    QPainter painter;
    tile("t.png").drawStretched(painter, 5, 300, 100);
    ASSERT_EQ(layer.quads.size(), 2u);
    expectRect(layer.quads[0].destination, {5, 180, 10.3f, 52});  // reference row 20 at 300 - 100
    expectRect(layer.quads[0].source, textureSource(0, 0, 10, 52, 10, 200));
    expectRect(layer.quads[1].destination, {5, 232, 10.3f, 68});
    expectRect(layer.quads[1].source, textureSource(0, 52, 10, 100, 10, 200));

    // Sections of a short image overlap: lifted, its middle is one row
    // stretched, never a region of negative height.
    layer.quads.clear();
    addImage("scene/short", png(10, 60, GREEN));
    readCatalogue("<g><ground surface=\"s\" heights=\"10,20\">short.png</ground></g>");
    GroundPixmap* shortTile = catalogue.getGroundPixmap("short.png", models, 1);
    ASSERT_EQ(shortTile->topDrawHeight(), 50);
    ASSERT_EQ(shortTile->bottomDrawY(), 20);
    shortTile->drawStretched(painter, 5, 300, 100);
    ASSERT_EQ(layer.quads.size(), 2u);
    expectRect(layer.quads[1].destination, {5, 230, 10.3f, 70});
    expectRect(layer.quads[1].source, textureSource(0, 50, 10, 0, 10, 60));

    // Lifted less than the top margin, a land tile's top section ends at the
    // baseline (the bottom section carries on below, fading as its
    // neighbours do); lowered below its reference row it draws no top at all.
    const std::pair<float, float> lowLifts[] = {{0, 20}, {-15, 5}, {-20, 0}, {-30, 0}};
    for (const auto& [lift, rows] : lowLifts) {
        layer.quads.clear();
        tile("t.png").drawStretched(painter, 5, 300, lift);
        ASSERT_EQ(layer.quads.size(), rows > 0 ? 1u : 0u) << lift;
        if (rows > 0) {
            expectRect(layer.quads[0].destination, {5, 300 - rows, 10.3f, rows});
            expectRect(layer.quads[0].source, textureSource(0, 0, 10, rows, 10, 200));
        }
    }

    // The sea has no land to end: its top section reaches below the baseline
    // and the bottom section is drawn over it.
    layer.quads.clear();
    addImage("scene/water", png(10, 200, GREEN));
    readCatalogue("<g><ground surface=\"s\" type=\"water\">water.png</ground></g>");
    catalogue.getGroundPixmap("water.png", models, 1)->drawStretched(painter, 5, 300, 0);
    ASSERT_EQ(layer.quads.size(), 1u);
    expectRect(layer.quads[0].destination, {5, 300, 10.3f, 32});
}

TEST_F(GroundPixmapDrawTest, ReflectionMirrorsTheRaisedPartBeforeThePainterMatrix) {
    QPainter painter;
    QMatrix down;
    down.translate(0, 10);
    painter.setMatrix(down);
    tile("t.png").draw(painter, 5, 300, 100, 0.3f);

    // The reflection first, as one mesh of rippling rows (WaterReflectionTest
    // has them), then the tile itself over it and its bottom rows below the
    // baseline.
    ASSERT_EQ(layer.quads.size(), 3u);
    ASSERT_FALSE(layer.calls.empty());
    EXPECT_EQ(std::count(layer.calls.begin(), layer.calls.end(), "drawMesh"), 1);
    EXPECT_EQ(*std::find_if(layer.calls.begin(), layer.calls.end(),
                            [](const std::string& c) { return c == "drawMesh" || c == "drawQuad"; }),
              "drawMesh");
    expectRows(layer.quads[0], 190.0f, 242.0f);
    expectRows(layer.quads[1], 242.0f, 310.0f);
    expectRows(layer.quads[2], 310.0f, 358.0f);
    expectRect(layer.quads[2].source, textureSource(0, 152, 10, 48, 10, 200));
    EXPECT_NE(layer.quads[0].material, platform::Material::Opaque);  // untinted again
    EXPECT_FLOAT_EQ(painter.opacity(), 1);
    EXPECT_EQ(painter.matrix().map(QPointF(0, 0)), QPointF(0, 10));

    layer.quads.clear();
    tile("t.png").draw(painter, 5, 300, 100, 0);
    EXPECT_EQ(layer.quads.size(), 3u);
}

TEST_F(GroundPixmapDrawTest, LoadsItsImageOnceAndAgainAfterTheImagesAreDropped) {
    GroundPixmap& t = tile("t.png");
    EXPECT_EQ(t.bottomDrawY(), 152);
    const std::shared_ptr<QBitmap> first = t.image();
    catalogue.getGroundPixmap("t.png", models, 1);
    EXPECT_EQ(t.image(), first);

    catalogue.clearGroundPixmaps();
    EXPECT_EQ(t.image(), nullptr);
    EXPECT_EQ(t.width(), 10);  // a terrain built from it keeps its layout
    QPainter painter;
    t.draw(painter, 0, 0, 0, 0.3f);
    EXPECT_TRUE(layer.quads.empty());

    // Loaded again at another scale, the rows follow the new size.
    catalogue.getGroundPixmap("t.png", models, 0.5f);
    ASSERT_NE(t.image(), nullptr);
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.height(), 100);
}

TEST_F(GroundPixmapDrawTest, MissingImageLeavesATileThatDrawsNothing) {
    readCatalogue("<g><ground surface=\"s\">gone.png</ground></g>");
    host.logLines.clear();
    GroundPixmap* gone = catalogue.getGroundPixmap("gone.png", models, 1);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->image(), nullptr);
    EXPECT_EQ(gone->width(), 0);
    EXPECT_TRUE(logged("scene/gone.png"));
    QPainter painter;
    gone->draw(painter, 0, 0, 10, 0.3f);
    EXPECT_TRUE(layer.quads.empty());
}

TEST_F(GroundPixmapDrawTest, StripDrawsEachBlockAtItsPlaceAndLift) {
    // Its reference row lies 40 rows under the surface, so that lowered
    // blocks still show a top section above the baseline.
    addImage("scene/deep", png(10, 200, GREEN));
    readCatalogue("<g><ground surface=\"s\" heights=\"10,20,60\">deep.png</ground></g>");
    GroundPixmap& deep = *catalogue.getGroundPixmap("deep.png", models, 1);
    GroundBlockStrip strip;
    strip.appendBlock(&deep);  // falls 10: lifted -10
    strip.appendBlock(&deep);  // lifted -20
    QPainter painter;
    strip.drawStrip(painter, 100, 300, 1, 0, 0, false);

    // Each block shows its top section down to the baseline and its bottom
    // section under it, and element 0 stands in beyond the ends.
    std::vector<std::pair<float, float>> tops;
    for (const auto& quad : layer.quads) {
        if (quad.destination.y < 300) tops.emplace_back(quad.destination.x, quad.destination.y);
    }
    ASSERT_GE(tops.size(), 2u);
    auto at = [&](float x) {
        for (const auto& [qx, qy] : tops)
            if (qx == x) return qy;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(at(100), 300 + 10 - 60);
    EXPECT_FLOAT_EQ(at(110), 300 + 20 - 60);
    EXPECT_FLOAT_EQ(at(90), 300 + 10 - 60);  // element 0 again, left of the terrain

    // With a height, elements stand on the line y + height instead.
    layer.quads.clear();
    strip.drawStrip(painter, 100, 300, 1, 50, 0, false);
    tops.clear();
    for (const auto& quad : layer.quads) {
        if (quad.destination.y < 300 + 50 - 200) tops.emplace_back(quad.destination.x, quad.destination.y);
    }
    EXPECT_FLOAT_EQ(at(100), 300 + 50 - 200 + 10 - 60);
}

}  // namespace
