/*
 * Checks how the ground catalogue turns XML into surfaces and tile kinds. A tile kind refers to
 * its surface by name and adds an optional height profile, margins and a base height. Reading
 * looks the surfaces' models up in the fake model table and reports problems to host.logLines,
 * while the models are loaded only when getGroundPixmap fetches a tile. A name keeps its first
 * definition, so cases that read the same names again start from an empty catalogue.
 */
#include "game/terrain/GroundCatalogue.h"

#include <gtest/gtest.h>

#include "game/terrain/GroundFixtures.h"

namespace {

using GroundCatalogueTest = GroundTest;

TEST_F(GroundCatalogueTest, ReadsSurfacesWithTheirModelsAndDefaults) {
    readCatalogue(THREE_TILES);

    const GroundSurface* grass = catalogue.surface("grass");
    ASSERT_NE(grass, nullptr);
    EXPECT_FLOAT_EQ(grass->traction, 0.5f);
    // Grass leaves elasticity out and gets 0.9; water leaves traction out and gets 1.
    EXPECT_FLOAT_EQ(grass->elasticity, 0.9f);
    EXPECT_EQ(grass->hitModel, models.surfaceModel("effect/dust"));
    // The fragment attribute holds "stone" and is looked up with the prefix "fragment/", while hit
    // is looked up as written.
    EXPECT_EQ(grass->hitFragment, models.surfaceModel("fragment/stone"));

    const GroundSurface* water = catalogue.surface("water");
    ASSERT_NE(water, nullptr);
    EXPECT_FLOAT_EQ(water->traction, 1);
    EXPECT_FLOAT_EQ(water->elasticity, 0.2f);
    EXPECT_EQ(water->hitFragment, nullptr);
    EXPECT_TRUE(host.logLines.empty());
    // A surface made outside the catalogue is fully elastic.
    EXPECT_FLOAT_EQ(GroundSurface("rock").elasticity, 1);
}

TEST_F(GroundCatalogueTest, ScalesProfilesAndFillsTheirMissingRows) {
    struct Case {
        const char* heights;
        float scale;
        GroundPixmap::GroundHeights expected;  // left, right, top, bottom
    };
    // Heights are multiplied by scale / 2, so 10 becomes 5 at scale 1 and 20 at scale 4. A missing
    // top takes the larger of left and right and a missing bottom the smaller: rows count
    // downwards, so 20,10 gives top 20 and bottom 10.
    const Case cases[] = {
        {"10,20", 2, {10, 20, 20, 10}},  // top: the lower end of the slope
        {"20,10", 2, {20, 10, 20, 10}},      {"10, 20 ,15", 2, {10, 20, 15, 10}},
        {"10,20,15,4", 1, {5, 10, 7.5f, 2}},  // scale 1 halves image pixels
        {"10,20", 4, {20, 40, 40, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.heights) + " at scale " + std::to_string(c.scale));
        // Every case defines "s" and "t.png", which a shared catalogue would turn down as
        // duplicates after the first case.
        GroundCatalogue fresh;
        fresh.read(QXmlObject::read(std::string("<g><surface>s</surface><ground surface=\"s\" heights=\"") + c.heights +
                                    "\">t.png</ground></g>"),
                   "scene/grounds.xml", models, c.scale);
        ASSERT_NE(fresh.find("t.png"), nullptr);
        const auto& heights = fresh.find("t.png")->heights();
        ASSERT_TRUE(heights.has_value());
        EXPECT_FLOAT_EQ(heights->left, c.expected.left);
        EXPECT_FLOAT_EQ(heights->right, c.expected.right);
        EXPECT_FLOAT_EQ(heights->top, c.expected.top);
        EXPECT_FLOAT_EQ(heights->bottom, c.expected.bottom);
    }
}

TEST_F(GroundCatalogueTest, ReadsTileKindAttributes) {
    std::string text = THREE_TILES;
    text.insert(text.find("</grounds>"),
                "<ground surface=\"grass\" type=\"land\" topMargin=\"5\" bottomMargin=\"6\">cliff.png</ground>");
    readCatalogue(text);

    EXPECT_EQ(catalogue.groundPixmaps().size(), 4u);
    EXPECT_FLOAT_EQ(tile("sea.png").baseHeight(), 320);  // 160 x scale 2
    EXPECT_FALSE(tile("sea.png").heights().has_value());
    EXPECT_EQ(&tile("sea.png").surface(), catalogue.surface("water"));
    // grass.png has neither type nor margins and shows the defaults, base height 0 and margins 32
    // and 38. cliff.png brings its own margins, and with type "land" its base height stays 0.
    EXPECT_FLOAT_EQ(tile("grass.png").baseHeight(), 0);
    EXPECT_EQ(tile("grass.png").marginTop, 32);
    EXPECT_EQ(tile("grass.png").marginBottom, 38);
    EXPECT_FLOAT_EQ(tile("cliff.png").baseHeight(), 0);
    EXPECT_EQ(tile("cliff.png").marginTop, 5);
    EXPECT_EQ(tile("cliff.png").marginBottom, 6);
}

// Every bad entry costs one log line naming the file, the element and the
// problem; the entry is skipped and reading goes on with the next one.
TEST_F(GroundCatalogueTest, SkipsBadEntriesWithOneLogLine) {
    struct Case {
        const char* entry;
        const char* logged;  // the problem part of the line
        const char* element;
    };
    const Case cases[] = {
        {"<ground surface=\"mud\">bad.png</ground>", "unknown surface \"mud\"", "ground"},
        {"<ground>bad.png</ground>", "missing attribute \"surface\"", "ground"},
        {"<ground surface=\"grass\"></ground>", "no image file name", "ground"},
        {"<ground surface=\"grass\" heights=\"10\">bad.png</ground>", "two to four numbers", "ground"},
        {"<ground surface=\"grass\" heights=\"\">bad.png</ground>", "two to four numbers", "ground"},
        {"<ground surface=\"grass\" heights=\"1,2,3,4,5\">bad.png</ground>", "two to four numbers", "ground"},
        {"<ground surface=\"water\">grass.png</ground>", "defined twice", "ground"},
        {"<surface traction=\"0\">grass</surface>", "defined twice", "surface"},
        {"<surface> </surface>", "no surface name", "surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        host.logLines.clear();
        // Without a new catalogue, the names kept from the previous case would count as defined
        // twice and add log lines of their own.
        catalogue = GroundCatalogue();
        std::string text = THREE_TILES;
        // The bad entry goes before the last tile, which must still be read.
        text.insert(text.find("<ground surface=\"water\" type"), c.entry);
        readCatalogue(text);

        ASSERT_EQ(host.logLines.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks that the line begins
        // with the file and the element.
        EXPECT_EQ(host.logLines[0].rfind(std::string("scene/grounds.xml: ") + c.element + ": ", 0), 0u)
            << host.logLines[0];
        EXPECT_NE(host.logLines[0].find(c.logged), std::string::npos) << host.logLines[0];
        EXPECT_EQ(catalogue.find("bad.png"), nullptr);
        EXPECT_EQ(catalogue.groundPixmaps().size(), 3u);
        ASSERT_NE(catalogue.find("sea.png"), nullptr);
        // The first definition of a name is the one that stays.
        EXPECT_EQ(&tile("grass.png").surface(), catalogue.surface("grass"));
        EXPECT_FLOAT_EQ(catalogue.surface("grass")->traction, 0.5f);
    }
}

TEST_F(GroundCatalogueTest, SurfaceNamingAnUnknownModelKeepsTheSurfaceWithoutIt) {
    readCatalogue("<grounds><surface hit=\"effect/none\" fragment=\"dust\">sand</surface></grounds>");

    // Each unknown model costs a line of its own, yet the surface is kept. "dust" is looked up as
    // "fragment/dust", so the known "effect/dust" does not satisfy it.
    ASSERT_EQ(host.logLines.size(), 2u);
    EXPECT_EQ(host.logLines[0], "scene/grounds.xml: surface: surface \"sand\": no model \"effect/none\"");
    EXPECT_EQ(host.logLines[1], "scene/grounds.xml: surface: surface \"sand\": no model \"fragment/dust\"");
    ASSERT_NE(catalogue.surface("sand"), nullptr);
    EXPECT_EQ(catalogue.surface("sand")->hitModel, nullptr);
    EXPECT_EQ(catalogue.surface("sand")->hitFragment, nullptr);
}

TEST_F(GroundCatalogueTest, ReadsThePackagedFileAndToleratesItsAbsence) {
    // A missing file counts as a successful read of nothing: true, no tiles and no log line.
    EXPECT_TRUE(catalogue.read(models, 2));
    EXPECT_TRUE(catalogue.groundPixmaps().empty());
    EXPECT_TRUE(host.logLines.empty());

    content.add("scene/grounds", platform::AssetKind::Data, THREE_TILES);
    EXPECT_TRUE(catalogue.read(models, 2));
    EXPECT_EQ(catalogue.groundPixmaps().size(), 3u);
    EXPECT_EQ(catalogue.surfaces().size(), 2u);
}

TEST_F(GroundCatalogueTest, GetGroundPixmapLoadsTheSurfaceModels) {
    readCatalogue(THREE_TILES);

    EXPECT_EQ(catalogue.getGroundPixmap("rock.png", models, 1), nullptr);
    // An unknown name gives null and loads no model, and reading the catalogue has loaded none
    // either.
    EXPECT_TRUE(models.loaded.empty());
    EXPECT_EQ(catalogue.getGroundPixmap("grass.png", models, 1), &tile("grass.png"));
    // The comparison covers the order too: the fragment model is loaded before the hit model, each
    // once.
    EXPECT_EQ(models.loaded,
              (std::vector<Model*>{models.surfaceModel("fragment/stone"), models.surfaceModel("effect/dust")}));
}

}  // namespace
