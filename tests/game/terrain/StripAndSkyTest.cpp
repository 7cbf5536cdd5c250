// The parallax strips and the sky: scrolling, which elements a view shows,
// the sky's bands and its reflection.
#include <fstream>
#include <iterator>

#include "framework/data/QXmlObject.h"
#include "framework/graphics/QBitmap.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/terrain/SurfaceStrip.h"
#include "game/world/WorldFixtures.h"
#include "support/AttachedPlatform.h"

namespace {

// A strip of fixed widths, without images.
class WidthStrip : public PixmapStrip {
public:
    // A list of plain integers, so every x the walk should give can be worked out by hand.
    explicit WidthStrip(std::vector<int> widths) : m_widths(std::move(widths)) {}
    int pixmapCount() const override { return static_cast<int>(m_widths.size()); }
    Pixmap* pixmapAt(int) const override { return nullptr; }
    // Adds up the widths, so an empty list and a list of zeros both give 0, the case in which the
    // walk must visit nothing.
    float width() const override {
        float total = 0;
        for (int w : m_widths) total += static_cast<float>(w);
        return total;
    }
    void reset() override {}
    int pixmapWidth(int index) const override { return m_widths[static_cast<size_t>(index)]; }

    // Records each index and left x in the order forEachVisible calls back, so front() is the
    // leftmost element and back() the rightmost.
    std::vector<std::pair<int, float>> visible(float viewWidth, float x1, bool loop) const {
        std::vector<std::pair<int, float>> seen;
        forEachVisible(viewWidth, x1, loop, [&](int i, float x) { seen.emplace_back(i, x); });
        return seen;
    }

private:
    std::vector<int> m_widths;
};

}  // namespace

// setX corrects by at most one strip width of 1000: 1200 becomes 200 and -100 becomes 900, but
// 2500 becomes 1500 and stays beyond the end.
TEST(StripTest, SetXWrapsOnce) {
    struct Case {
        float x, expected;
    };
    FakeImages images;
    images.sizes["a.png"] = {1000, 10};
    // Installed before the first add, which gets its images through this loader.
    ObjImageLoader::install(&images);
    TestEngine engine;
    engine.setWorldScale(2);  // images load at scale 1
    NamedPixmapStrip strip;
    ASSERT_NE(strip.add(engine, "a.png", std::nullopt), nullptr);
    for (const Case& c : {Case{1200, 200}, Case{-100, 900}, Case{2500, 1500}, Case{500, 500}}) {
        strip.setX(c.x);
        EXPECT_FLOAT_EQ(strip.x(), c.expected) << c.x;
    }
    // The fake is a local of this test, so the loader must let go of it before it is destroyed.
    ObjImageLoader::install(nullptr);
}

// The second add must return the very same pointer. The missing image returns null and takes no
// place in the strip, so the count is 2 and the width 100 + 100.
TEST(StripTest, AddingAnImageTwiceLoadsItOnceAndCountsItsWidthTwice) {
    FakeImages images;
    images.sizes["scene/a.png"] = {100, 10};
    ObjImageLoader::install(&images);
    TestEngine engine;
    engine.setWorldScale(2);
    NamedPixmapStrip strip;
    NamedPixmap* first = strip.add(engine, "scene/a.png", NamedPixmapStrip::Reflection(Color{0.5f, 1, -1, 2}, 7));
    EXPECT_EQ(strip.add(engine, "scene/a.png", std::nullopt), first);
    EXPECT_EQ(strip.add(engine, "scene/missing.png", std::nullopt), nullptr);
    // Three adds make two requests: the repeated image is found without asking the loader again.
    EXPECT_EQ(images.requested, (std::vector<std::string>{"scene/a.png", "scene/missing.png"}));
    EXPECT_EQ(strip.pixmapCount(), 2);
    EXPECT_FLOAT_EQ(strip.width(), 200);
    // Channels are clamped, then rounded half to even: 127.5 gives 128.
    const auto& tint = *strip.reflections[0];
    // -1 clamps to 0 and 2 to 255, while the height of 7 passes through untouched.
    EXPECT_EQ(std::vector<int>({tint.red, tint.green, tint.blue, tint.alpha, tint.height}),
              std::vector<int>({128, 255, 0, 255, 7}));
    strip.reset();
    EXPECT_EQ(strip.pixmapCount(), 0);
    EXPECT_EQ(strip.width(), 0);
    ObjImageLoader::install(nullptr);
}

TEST(StripTest, TheViewWalkCoversTheScreenWithParallaxMargins) {
    const WidthStrip one({100});
    // W / zoom = 200: the walk runs from -100 to 300.
    std::vector<std::pair<int, float>> looped = one.visible(200, 30, true);
    // Stops here on an empty result, since front() and back() of an empty vector are undefined.
    ASSERT_FALSE(looped.empty());
    // From 30 the walk steps back by 100 to -70, which still leaves -100 uncovered, and so once
    // more to -170.
    EXPECT_EQ(looped.front(), std::make_pair(0, -170.0f));
    // The last copy runs from 230 to 330, past the end at 300. The starts are -170, -70, 30, 130
    // and 230, hence five.
    EXPECT_EQ(looped.back().second, 230);
    EXPECT_EQ(looped.size(), 5u);

    // Without looping, element 0 stands in beyond both ends.
    const WidthStrip three({100, 50, 80});
    // The elements from 30 on are 100, 50 and 80 wide, so they start at 30, 130 and 180 and end at
    // 260. Element 0 fills in from there, and in steps of its own width of 100 to the left of 30.
    const std::vector<std::pair<int, float>> expected = {{0, -170}, {0, -70}, {0, 30}, {1, 130}, {2, 180}, {0, 260}};
    EXPECT_EQ(three.visible(200, 30, false), expected);
    // Looping walks back through the last elements instead.
    EXPECT_EQ(three.visible(200, 30, true).front(), std::make_pair(1, -100.0f));
    EXPECT_TRUE(WidthStrip({}).visible(200, 0, true).empty());
    EXPECT_TRUE(WidthStrip({0, 0}).visible(200, 0, true).empty());  // would never cover the view
}

TEST(StripTest, TheNearSurfaceProjectsItsNearEdgeBelowItsHorizon) {
    platform::Matrix4x4 identity;
    const platform::Matrix4x4 p = SurfaceStrip::surfaceProjection(640, 360, 180, 1, identity);
    // As the drawing layer does it: the vertex as it stands, through the
    // projection; a w at or below 0 lies behind the eye and is clipped.
    auto project = [&](const platform::MeshVertex& v) {
        // Multiplies the matrix by (x, y, z, 1) and returns y after the divide together with w, so
        // the checks can tell that a vertex lies in front of the eye.
        float out[4];
        for (int row = 0; row < 4; ++row) {
            out[row] = p.at(row, 0) * v.x + p.at(row, 1) * v.y + p.at(row, 2) * v.z + p.at(row, 3);
        }
        return std::make_pair(out[1] / out[3], out[3]);
    };
    const auto& vertices = SurfaceStrip::surfaceVertices();
    const auto nearEdge = project(vertices[0]);
    const auto farEdge = project(vertices[2]);
    EXPECT_GT(nearEdge.second, 0);
    // A larger w is divided by more, which is what makes the far edge shrink.
    EXPECT_GT(farEdge.second, nearEdge.second);
    EXPECT_NE(nearEdge.first, farEdge.first);
    // Two triangles that share the edge between vertices 1 and 2.
    EXPECT_EQ(SurfaceStrip::surfaceIndices(), (std::vector<uint16_t>{0, 1, 2, 3, 2, 1}));
}

// Attaches a fake host and content before each test. The content is filled after attaching and
// some tests change it again, so a change must come before the Sky::get that should see it.
class SkyTest : public testing::Test {
protected:
    SkyTest() {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        m_attached.attach(services);
        // 1000 x 500 pixels of (51, 102, 204).
        std::ifstream in(std::string(SKYFRAY_FIXTURES) + "/missions/scene/sky/wide.png", std::ios::binary);
        // Asset names carry no extension. The file is opened as binary so that the PNG bytes
        // arrive unchanged.
        content.add("scene/sky/day", platform::AssetKind::Image,
                    std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        // The second "day", of speed 9, must be ignored. In the first, the sky's own speed of 0.5
        // goes to the top band, and the div without a speed gets 1.
        content.add(
            "scene/sky/skies", platform::AssetKind::Data,
            R"(<skies><sky name="night" speed="3"/><sky name="day" speed="0.5"><div speed="2">300</div><div>100</div></sky><sky name="day" speed="9"/></skies>)");
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
};

TEST_F(SkyTest, BandsFromTheSkyFileStackUpwardFromTheHorizon) {
    auto sky = Sky::get(QContext::instance(), "scene/sky/", "day.png", QSize(1100, 700));
    // The width asked for is kept and the height follows the image: 1100 x 500 / 1000 = 550, not
    // 700.
    EXPECT_EQ(sky->size(), QSize(1100, 550));
    ASSERT_EQ(sky->slices().size(), 3u);  // bottom band first; the first matching sky only
    EXPECT_EQ(sky->slices()[0].y, 300);
    EXPECT_FLOAT_EQ(sky->slices()[0].speed, 2);
    EXPECT_FLOAT_EQ(sky->slices()[1].speed, 1);
    EXPECT_EQ(sky->slices()[2].y, 0);
    EXPECT_FLOAT_EQ(sky->slices()[2].speed, 0.5f);

    const std::vector<Sky::BandDraw> bands = sky->bands(1000, 0, 400, false);
    ASSERT_EQ(bands.size(), 9u);
    // The bands hold 200, 200 and 100 image rows, and 1000 columns drawn 1400 wide scale them by
    // 1.4.
    const float heights[3] = {280, 280, 140};
    // The horizon at 400 is the bottom of the first band. Each band then stands on the one before,
    // with tops at 120, -160 and -300.
    float top = 400;
    for (int band = 0; band < 3; ++band) {
        for (int copy = 0; copy < 3; ++copy) {
            // The draws come band by band, with the three side by side copies of a band in a row.
            const Sky::BandDraw& d = bands[static_cast<size_t>(band * 3 + copy)];
            EXPECT_FLOAT_EQ(d.destination.height, heights[band]);
            EXPECT_FLOAT_EQ(d.destination.y, top - heights[band]);
            EXPECT_FLOAT_EQ(d.destination.width, 1400);
        }
        top -= heights[band];
    }
    EXPECT_EQ(bands[0].source.height, 200);  // image rows 300 ... 500
    // -200 is (1000 - 1400) / 2, and the first copy lies one drawn width to the right of it.
    EXPECT_FLOAT_EQ(bands[0].destination.x, -200 + 1400);
    EXPECT_EQ(sky->bands(1000, 0, 400, true)[0].source.height, 100);  // the half-size copy
}

TEST_F(SkyTest, ParallaxPositionWrapsWithinTheDrawnWidth) {
    content.items.clear();  // no sky file: one band of speed 1
    auto sky = Sky::get(QContext::instance(), "scene/sky/", "day", QSize(1000, 500));
    ASSERT_EQ(sky->slices().size(), 1u);
    EXPECT_FLOAT_EQ(Sky::width(1000), 1400);
    // Here 2000 moves the sky by 100. For -2000 that is -100, which wraps by the drawn width of
    // 1400 to 1300.
    EXPECT_FLOAT_EQ(sky->getSkyX(1000, 2000, 0), 100);
    EXPECT_FLOAT_EQ(sky->getSkyX(1000, -2000, 0), 1300);
}

TEST_F(SkyTest, NamesColourAndReflection) {
    // Only the last dot starts an extension, and a dot at the very front does not, as nothing
    // would be left of the name.
    EXPECT_EQ(Sky::withoutExtension("a.b.png"), "a.b");
    EXPECT_EQ(Sky::withoutExtension(".sky"), ".sky");
    EXPECT_EQ(Sky::withoutExtension("day"), "day");

    auto sky = Sky::get(QContext::instance(), "scene/sky/", "day", QSize(1000, 500));
    const QBitmap& reflection = *sky->reflectionBitmap();
    // Half the sky's size each way. The pixel reads below rely on it, so a mismatch stops the
    // test.
    ASSERT_EQ(reflection.size(), QSize(500, 250));
    // Rows count from the bottom in the texture: row 0 of the image is its top.
    const QTexture& pixels = *reflection.texture();
    EXPECT_EQ(pixels.getPacked(10, 249) >> 24, 60u);
    EXPECT_EQ(pixels.getPacked(10, 0) >> 24, 208u);
    // Alpha is the top byte of a packed pixel, and below it lie blue, green and, lowest, red.
    EXPECT_EQ(pixels.getPacked(10, 0) & 0xFFFFFFu, 51u | 102u << 8 | 204u << 16);  // colours kept
    const Color colour = sky->getColor();
    // 51 / 255 is 0.2 and 204 / 255 is 0.8.
    EXPECT_FLOAT_EQ(colour.r, 0.2f);
    EXPECT_FLOAT_EQ(colour.b, 0.8f);
}

TEST_F(SkyTest, AMissingSkyImageOrBadRowIsLogged) {
    // Three faults at once: a sky without a name, a div that is no number, and a "dusk" for which
    // no image was added.
    content.add("scene/sky/skies", platform::AssetKind::Data,
                R"(<skies><sky><div>1</div></sky><sky name="dusk"><div>low</div></sky></skies>)");
    auto sky = Sky::get(QContext::instance(), "scene/sky/", "dusk", QSize(1000, 500));
    // Without an image there are no proportions to take a height from, so it is 0 and no band is
    // drawn.
    EXPECT_EQ(sky->size(), QSize(1000, 0));
    EXPECT_TRUE(sky->bands(1000, 0, 0, false).empty());
    for (const char* line :
         {"scene/sky/dusk: sky: image missing (the sky stays empty)", "scene/sky/skies.xml: sky: no \"name\" (skipped)",
          "scene/sky/skies.xml: sky \"dusk\": div \"low\" is not a row number (read as 0)"}) {
        // Compares whole log lines, so the wording must match exactly, but their order does not
        // matter.
        EXPECT_NE(std::find(host.logLines.begin(), host.logLines.end(), line), host.logLines.end()) << line;
    }
    EXPECT_EQ(sky->getColor(), Color::white());
}
