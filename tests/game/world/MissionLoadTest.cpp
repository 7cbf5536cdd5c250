// Mission files: numbering, positions, objects and their roles, scenes,
// decoration, and the files a loader must refuse.
#include "game/ai/Enemy.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/terrain/GroundBlock.h"
#include "game/terrain/GroundPixmap.h"
#include "game/world/MissionFixtures.h"

// Loads small missions through the game and checks what comes out: positions, terrain, objects,
// controllers, objectives and log lines. A test puts mission or scene text into the fixture's
// content when the stock missions don't suit it, then has the game load it and looks at the
// resulting state. Content therefore has to be added before the load that reads it, and pointers
// to objects are fetched again after a load. Numbers in the files are reference pixels, while the
// expected positions are world units at scale 2.
class MissionLoadTest : public MissionTest {
protected:
    // A mission of the fixture's terrain with extra objects, as 1-3-1.
    bool flyWith(const std::string& objects, const std::string& rootAttributes = "") {
        // The extra attributes are joined straight onto sky="day", so a non-empty rootAttributes
        // must begin with a space. The content key carries no extension, though the loader reports
        // the same file as .xml.
        content.add("mission/0/1-3-1", platform::AssetKind::Data,
                    "<mission sky=\"day\"" + rootAttributes +
                        "><scene>home</scene><scene tag=\"field\">field</scene>"
                        "<object x=\"0+150\" player=\"1\">airplane/player</object>" +
                        objects + "</mission>");
        // Both arguments count from 0 and the file name from 1: mission 0 on page 2 is the file
        // 1-3-1 added above.
        return fly(0, 2);
    }
    // Controllers point at their objects and are kept in a list of their own, so the way back is a
    // search. Null means that nothing steers the object, which some tests expect.
    Enemy* controllerOf(Obj* obj) {
        for (Enemy* enemy : game->enemies()) {
            if (enemy->obj() == obj) return enemy;
        }
        return nullptr;
    }
};

TEST_F(MissionLoadTest, MissionNumbersGiveFileNamesLabelsAndStatusKeys) {
    // The id holds page and mission together, a hundred to the page: 104 is page 1, mission 4. The
    // folder keeps the first argument as it is, while the file name counts all its numbers from 1,
    // which gives 0/1-2-5 here and 2/3-1-1 for (2, 0) below.
    game->setMission(0, 104);
    EXPECT_EQ(game->getPageId(), 1);
    EXPECT_EQ(game->getMissionId(), 4);
    EXPECT_EQ(game->getMissionFileName(), "mission/0/1-2-5.xml");
    EXPECT_EQ(game->getAnalyticsMissionString(), "1-2-5");
    EXPECT_EQ(CampaignProgress::getMissionTag("status_", 0, 104), "status__0_104");
    game->setMission(2, 0);
    EXPECT_EQ(game->getMissionFileName(), "mission/2/3-1-1.xml");
}

TEST_F(MissionLoadTest, PositionExpressions) {
    ASSERT_TRUE(fly(0));
    // The expected values below hold at this scale only: "field+200" is the tag's 1200 plus 200 *
    // 2, so 1600.
    ASSERT_EQ(game->scale(), 2);
    struct Case {
        const char* xs;
        int x;
    };
    const Case cases[] = {
        {"field", 1200},  {"field+200", 1600}, {"field-50", 1100}, {"nothing+10", 19},  {"1500", 0},
        {"0+1500", 3000}, {"+200", 399},       {"base", 0},        {"base_end+0", 800},
    };
    // An unknown or empty tag counts as -1 before the offset is added: "nothing+10" is -1 + 20 =
    // 19 and "+200" is -1 + 400 = 399. A number standing alone gives 0, so an absolute position
    // has to be written as an offset from 0, as in "0+1500".
    for (const Case& c : cases) EXPECT_EQ(game->loader().getX(c.xs), c.x) << c.xs;
}

TEST_F(MissionLoadTest, TheMissionFileSetsTheWorld) {
    ASSERT_TRUE(fly(0));
    EXPECT_EQ(game->mission().brief, "Fly a round and land.");
    EXPECT_EQ(game->mission().subBriefs, std::vector<std::string>{"Land on the airfield"});
    EXPECT_EQ(game->mission().levelName, "1-1");
    EXPECT_EQ(game->mode(), SkyfrayEngine::Mode::Play);
    // Player: the model's own weapons after none given in the file, full.
    ASSERT_EQ(player().weapons.size(), 2u);
    EXPECT_EQ(player().weapons[0].model->name, "bomb");
    EXPECT_FLOAT_EQ(game->mission().maxPlayerHitpoints, 100);
    EXPECT_FLOAT_EQ(player().fuel, 3600);
    EXPECT_TRUE(game->mission().weaponPixmaps[0]);
    // Terrain: home 3 + field 4 + the land-to-sea transition + 2 sea.
    const GroundBlockStrip& strip = game->terrain().groundBlocks();
    // Stops the test here on a wrong count, as the lines below index into the strip. Counted from
    // 0, blocks 0 to 2 are home, 3 to 6 field, 7 the transition and 8 to 9 sea.
    ASSERT_EQ(strip.blockCount(), 10);
    EXPECT_EQ(strip.blockAt(7)->pixmap()->name(), "land-sea.png");
    EXPECT_TRUE(strip.blockAt(3)->containsTag("field"));  // the first block of the tagged scene
    EXPECT_FALSE(strip.blockAt(4)->containsTag("field"));
    // Ten blocks of 400 units, which is 200 reference pixels each.
    EXPECT_FLOAT_EQ(game->worldWidth(), 4000);
    // The horizon image stands twice in the far strip but is loaded once.
    ASSERT_EQ(game->farBlocks().pixmapCount(), 2);
    // Compares pointers, not contents: both places must share one image.
    EXPECT_EQ(game->farBlocks().pixmaps[0], game->farBlocks().pixmaps[1]);
    EXPECT_FLOAT_EQ(game->farBlocks().width(), 600);
    EXPECT_EQ(game->nearBlocks().pixmapCount(), 1);
    // The sky is sized for the view plus a margin of 5 % of its width each side.
    EXPECT_EQ(game->sky()->size().width, 1280 + 2 * 64);
}

TEST_F(MissionLoadTest, SceneTagsStartingWithBaseAddBaseAreas) {
    ASSERT_TRUE(fly(6));
    const auto& bases = game->terrain().bases();
    // front() and back() must not be called on an empty list, so this check has to end the test.
    ASSERT_FALSE(bases.empty());
    EXPECT_EQ(bases.front(), QPointF(0, 800));    // from the "base" and "base_end" tiles
    EXPECT_EQ(bases.back(), QPointF(4000, 800));  // the outpost scene
}

TEST_F(MissionLoadTest, ObjectsAreCreatedByTheirModelAndAttributes) {
    ASSERT_TRUE(flyWith(R"(
<object x="field+100">airplane/enemy</object>
<object x="field+200" y="100" targetX="field+50">airplane/enemy</object>
<object x="field+300" targetX="field+600" speed="0.5" delay="1.5">truck</object>
<object x="field+400" hitpoints="0">convoy</object>
<object x="field+500" alpha="0.5" scale="2" z="3">tree</object>
)"));
    std::vector<Obj*> aircraft = objsOf("airplane/enemy");
    ASSERT_EQ(aircraft.size(), 2u);
    // Told apart by position, so the order in which the world holds the two doesn't matter:
    // field+100 is 1200 + 200 = 1400. This entry has neither height nor target, hence the checks
    // for tyres down, no weapons and no controller.
    auto* parked = static_cast<AirplaneObj*>(aircraft[0]->pos().x == 1400 ? aircraft[0] : aircraft[1]);
    auto* flying = static_cast<AirplaneObj*>(parked == aircraft[0] ? aircraft[1] : aircraft[0]);
    EXPECT_EQ(parked->m_tyresDown, 1);
    EXPECT_TRUE(parked->weapons.empty());
    EXPECT_EQ(controllerOf(parked), nullptr);

    EXPECT_EQ(flying->m_tyresDown, 0);
    EXPECT_EQ(flying->direction(), -1);  // its route lies to its left
    ASSERT_NE(controllerOf(flying), nullptr);
    auto* enemyModel = static_cast<MachineModel*>(flying->model());
    // Speed carries the direction in its sign, so flying left makes it negative.
    EXPECT_FLOAT_EQ(flying->speed.x, -enemyModel->speed * 20);
    EXPECT_FLOAT_EQ(flying->fuel, -1);
    // Height is negative upwards. 100 reference pixels are 200 units, and the bound of -150 leaves
    // some room around that.
    EXPECT_LT(flying->pos().y, -150);  // 100 reference pixels up, not on the ground

    Obj* truck = objsOf("truck").at(0);
    Enemy* truckController = controllerOf(truck);
    ASSERT_NE(truckController, nullptr);
    EXPECT_EQ(truck->direction(), 1);
    // A single targetX sets both ends of the route to the same point: 1200 + 600 * 2 = 2400.
    EXPECT_FLOAT_EQ(truckController->x1, 2400);
    EXPECT_FLOAT_EQ(truckController->x2, 2400);
    // The delay is given in seconds and kept in ticks, 60 to the second.
    EXPECT_EQ(truckController->waitTicks, 90);  // 1.5 s
    // The file's speed attribute arrives in acc for a truck.
    EXPECT_FLOAT_EQ(static_cast<ShooterObj*>(truck)->acc, 0.5f);

    Obj* convoy = objsOf("convoy").at(0);
    EXPECT_TRUE(convoy->isDead());  // created dead, without a controller
    EXPECT_EQ(controllerOf(convoy), nullptr);

    Obj* tree = nullptr;
    // Picked by its z of 3, so that other trees in the world can't be mistaken for the one placed
    // here.
    for (Obj* obj : objsOf("tree")) {
        if (obj->pos().z == 3) tree = obj;
    }
    ASSERT_NE(tree, nullptr);
    EXPECT_FLOAT_EQ(tree->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(tree->scaleX(), 2);
}

TEST_F(MissionLoadTest, RolesAndOptionalGroups) {
    ASSERT_TRUE(flyWith(R"(
<object x="field+100" mission="destroy:stop:hide" targetX="field+0" optional="2">convoy</object>
<object x="field+200" mission="protect:rescue" optional="0">person</object>
<object x="field+300" mission="protect:reach" targetX="field+600" optional="-1">truck</object>
<object x="field+400" mission="escort" optional="3">target</object>
<object x="field+500" mission="destroy">ship</object>
)"));
    Obj* convoy = objsOf("convoy").at(0);
    // Role words are joined by colons and choose the set together: destroy with stop lands here,
    // protect with rescue or reach in the sets checked below.
    EXPECT_EQ(game->objectives().m_destroyStopObjs->count(convoy), 1u);
    EXPECT_FLOAT_EQ(convoy->alpha(), 0.99f);
    // Groups count from 1 in the file and from 0 in the game, so "2" becomes 1. Both 0 and -1 in
    // the file mean no group and read back as -1; a 4 makes the loader refuse the mission, as
    // another test shows.
    EXPECT_EQ(game->objectives().getTargetOptionalGroup(convoy), 1);
    Obj* person = objsOf("person").at(0);
    EXPECT_EQ(*game->objectives().m_protectRescueObjs, std::vector<Obj*>{person});
    EXPECT_EQ(game->objectives().getTargetOptionalGroup(person), -1);
    EXPECT_EQ(game->objectives().m_protectReachObjs->size(), 1u);
    EXPECT_EQ(game->objectives().getTargetOptionalGroup(objsOf("truck").at(0)), -1);
    Obj* escort = objsOf("target").at(0);  // no role, still in its optional set
    // An unknown role word does not fail the load. The object is created without a role, and its
    // optional attribute still counts.
    EXPECT_EQ(game->objectives().m_destroyObjs->count(escort), 0u);
    EXPECT_EQ(game->objectives().getTargetOptionalGroup(escort), 2);

    // The ship's gun is a mounted part: a controller of its own, no role
    // (it does not move), and it joined the world before its carrier.
    Obj* ship = objsOf("ship").at(0);
    Obj* gun = objsOf("gun").at(0);
    EXPECT_EQ(gun->parent(), ship);
    // The gun has its own controller although the file names only the ship; a null here would mean
    // the part was built but never steered.
    EXPECT_NE(controllerOf(gun), nullptr);
    EXPECT_EQ(game->objectives().m_destroyObjs->count(gun), 0u);
    const auto& objs = game->objs();
    EXPECT_LT(std::find(objs.begin(), objs.end(), gun), std::find(objs.begin(), objs.end(), ship));
    // Destroying the carrier takes its part along.
    kill(ship);
    EXPECT_EQ(game->objectives().m_destroyObjs->count(ship), 0u);
}

TEST_F(MissionLoadTest, MalformedMissionsAreRefusedWithAReason) {
    struct Case {
        int mission;
        const char* reason;
    };
    const Case cases[] = {
        {0, "mission/0/1-2-1.xml: mission: no object with \"player\""},
        {1, "mission/0/1-2-2.xml: object: \"target\" has no \"x\""},
        {2, "mission/0/1-2-3.xml: mission: no \"sky\""},
        {3, "mission/0/1-2-4.xml: object: \"airplane/player\": weapon \"target\" is no weapon model"},
        {4, "mission/0/1-2-5.xml: object: \"target\": \"optional\" 4 is not 1, 2 or 3"},
        {5, "mission/0/1-2-6.xml: missions: the root element is not \"mission\""},
        {8, "mission/0/1-2-9.xml: mission: file missing"},
    };
    // A mission in all but its root's name is still not one.
    content.add("mission/0/1-2-6", platform::AssetKind::Data,
                "<missions sky=\"day\"><scene>home</scene>"
                "<object x=\"0+150\" player=\"1\">airplane/player</object></missions>");
    for (const Case& c : cases) {
        // Cleared for each case, so a reason can only have come from the load just below.
        host.logLines.clear();
        // Page 1 with mission n is the file 1-2-(n+1), which is why case 8 asks for 1-2-9. The
        // test calls loadMission itself, because here a false result is the expected one.
        game->setMission(0, CampaignProgress::getMissionId(1, c.mission));
        EXPECT_FALSE(game->loadMission()) << c.reason;
        EXPECT_TRUE(logged(c.reason)) << c.reason;
    }
    EXPECT_FALSE(host.quitRequested);  // the game's own first choice never quits
}

TEST_F(MissionLoadTest, ScatteredDecorationIsTheSameOnEveryLoad) {
    auto trees = [this] {
        std::vector<std::tuple<float, float, float, float>> placed;
        for (Obj* obj : objsOf("tree"))
            placed.emplace_back(obj->pos().x, obj->pos().z, obj->scaleX(), obj->direction());
        return placed;
    };
    ASSERT_TRUE(fly(0));
    const auto first = trees();
    // Density 2 over 760 reference pixels: between 22 and 53 trees, inside the area.
    ASSERT_GE(first.size(), 22u);
    // Both bounds fit the formula noted at the narrow area, scaled by width times density, here
    // 760 * 2 = 1520. The random part runs from 0 to 30399 and the fixed part is 22800, so the sum
    // over 1000 lies between 22.8 and 53.199 and is cut to 22 and 53.
    ASSERT_LE(first.size(), 53u);
    for (const auto& [x, z, scale, direction] : first) {
        // The area is 760 * 2 = 1520 units wide and starts 40 units into the field at 1200, so it
        // spans 1240 to 2760, with the right end excluded.
        EXPECT_GE(x, 1240);
        EXPECT_LT(x, 2760);
        EXPECT_GE(scale, 0.7f);
        EXPECT_LE(scale, 1.3f);
    }
    // Another mission is loaded in between, so the second load of mission 0 starts from a
    // different state than the first. Placement that depended on what ran before would show up as
    // a difference.
    ASSERT_TRUE(fly(1));
    ASSERT_TRUE(fly(0));
    // Compares floats exactly and in order, as a repeated load must reach the very same values.
    EXPECT_EQ(trees(), first);
}

TEST_F(MissionLoadTest, ChoosingAnotherMissionDropsTheModelImagesAndTheSky) {
    ASSERT_TRUE(fly(0));
    // This pointer is used across setMission below: the model itself stays in the list and only
    // its images are dropped.
    Model* target = game->models().find("target");
    ASSERT_NE(game->model("target"), nullptr);
    ASSERT_TRUE(target->isLoaded());
    game->setMission(0, 0);  // the same mission keeps them
    EXPECT_TRUE(target->isLoaded());
    EXPECT_NE(game->sky(), nullptr);
    // The drop happens on choosing the mission, before anything of the new one is loaded.
    game->setMission(0, 1);
    EXPECT_FALSE(target->isLoaded());
    EXPECT_EQ(game->sky(), nullptr);
}

TEST_F(MissionLoadTest, ANarrowAreaPlacesAtMostOneObject) {
    // 40 reference pixels at density 1: (int)(((r mod 800) + 600) / 1000).
    content.add("scene/narrow", platform::AssetKind::Data,
                "<scene><ground>land.png</ground><area x1=\"narrow+100\" x2=\"narrow+140\">tree</area></scene>");
    // A mission scatters its trees alike on every load, so repeating one would only test a single
    // draw; several numbers are tried instead.
    for (int mission = 0; mission < 6; ++mission) {
        content.add("mission/0/1-4-" + std::to_string(mission + 1), platform::AssetKind::Data,
                    "<mission sky=\"day\"><scene>home</scene><scene tag=\"narrow\">narrow</scene>"
                    "<object x=\"0+150\" player=\"1\">airplane/player</object></mission>");
        ASSERT_TRUE(fly(mission, 3));
        // The random part is at most 799, so the count is at most 1399 / 1000, cut to 1, and at
        // least 600 / 1000, cut to 0. An area without a tree is therefore a valid result.
        EXPECT_LE(objsOf("tree").size(), 1u) << mission;
    }
}

// An element repeated far beyond any real mission costs its bound, not its
// copies: the load stops taking it at the bound and says so once.
TEST_F(MissionLoadTest, RepeatedElementsStopAtTheirBoundWithOneLine) {
    auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int i = 0; i < times; ++i) all += text;
        return all;
    };
    // Land and sea in turn: each change of tile adds a transition block.
    content.add("scene/coastline", platform::AssetKind::Data,
                "<scene>" + repeated("<ground>land.png</ground><ground>sea.png</ground>", 4000) + "</scene>");
    // The objects sit in the scene, not in the mission, and still count towards the mission's
    // bound.
    content.add(
        "scene/clouds", platform::AssetKind::Data,
        "<scene><ground>land.png</ground>" + repeated("<object x=\"100\" y=\"100\">tree</object>", 20000) + "</scene>");
    content.add("scene/woods", platform::AssetKind::Data,
                "<scene><ground times=\"9\">land.png</ground>" +
                    repeated("<area x1=\"woods+0\" x2=\"woods+40\" density=\"0.1\">tree</area>", 2000) + "</scene>");
    // The checks capture by reference and read the game as it stands when called, so each must run
    // after its own mission has loaded.
    const struct {
        std::string elements;
        const char* line;
        std::function<void()> bounded;
    } cases[] = {
        {repeated("<scene>home</scene>", 3000), "scene: more than 100 scenes in the mission (the rest skipped)",
         [&] { EXPECT_EQ(game->terrain().groundBlocks().blockCount(), 3 * 100); }},  // the first scene counts
        {"<scene>coastline</scene>", "the terrain has 5000 blocks already (the rest skipped)",
         [&] { EXPECT_EQ(game->terrain().groundBlocks().blockCount(), MissionLoader::MAX_GROUND_BLOCKS); }},
        {"<scene>clouds</scene>", "scene/clouds.xml: object: more than 10000 objects in the mission (the rest skipped)",
         [&] { EXPECT_EQ(objsOf("tree").size(), 10000u - 1); }},  // the player took one
        {"<scene tag=\"woods\">woods</scene>", "scene/woods.xml: area: more than 500 areas in the mission",
         [&] { EXPECT_LE(objsOf("tree").size(), 500u); }},
        {repeated("<brief2>Sink them all</brief2>", 2000), "brief2: more than 10 lines of brief2 in the mission",
         [&] { EXPECT_EQ(game->mission().subBriefs.size(), 10u); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        host.logLines.clear();
        // Each round reuses the same mission name and relies on the new text taking the place of
        // the last.
        content.add(
            "mission/0/1-3-1", platform::AssetKind::Data,
            "<mission sky=\"day\"><scene>home</scene><object x=\"0+150\" player=\"1\">airplane/player</object>" +
                c.elements + "</mission>");
        // Reaching a bound is no refusal: the load must still succeed with what it took up to
        // there.
        ASSERT_TRUE(fly(0, 2));
        c.bounded();
        // Matches part of a line, so a file name in front doesn't matter. Exactly one match is
        // wanted: none would hide the cut, and one for each skipped element would flood the log.
        EXPECT_EQ(std::count_if(host.logLines.begin(), host.logLines.end(),
                                [&](const std::string& line) { return line.find(c.line) != std::string::npos; }),
                  1);
    }
}
