#pragma once

// A small world for the object, model and world tests: an engine with the
// objectives and sound replaced by recorders, model images answered from a
// table of sizes, and a terrain of flat land and sea.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/shell/QRandom.h"
#include "game/models/ObjImage.h"
#include "game/objects/Obj.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/world/SkyfrayEngine.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/FakeWorld.h"

// Tiles 200 wide at scale 1 (lengths grow with the scale): flat land with its ground at the lift, a hill
// rising 50 to the right, and sea whose bed lies 160 below the water line.
inline const char* const GROUNDS = R"(<grounds>
<surface elasticity="0.5">land</surface>
<surface hit="splash" traction="0.9">water</surface>
<ground surface="land" heights="0,0">land.png</ground>
<ground surface="land" heights="100,0">hill.png</ground>
<ground surface="water" type="water">sea.png</ground>
</grounds>)";

class WorldTest : public testing::Test {
protected:
    static constexpr int TILE_WIDTH = 200;

    // At a world scale of 2 (a 1280 x 720 screen) every length is twice the
    // reference one: the tiles are 400 wide, the hill rises 100.
    explicit WorldTest(float scale = 1) {
        engine.setScale(scale);
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        m_attached.attach(services);
        ObjImageLoader::install(&images);
        QRandom::shared().seed(1);
    }
    ~WorldTest() override { ObjImageLoader::install(nullptr); }

    // Reads the model files (and the ground catalogue) from text.
    void readModels(const std::string& objects, const std::string& weapons = "", const std::string& grounds = GROUNDS) {
        content.add("obj/objs", platform::AssetKind::Data, objects);
        if (!weapons.empty()) content.add("obj/weapon", platform::AssetKind::Data, weapons);
        content.add("scene/grounds", platform::AssetKind::Data, grounds);
        ASSERT_TRUE(engine.readModels());
        for (const auto& [name, pixmap] : engine.groundCatalogue().groundPixmaps()) {
            pixmap->setImageSize(static_cast<int>(TILE_WIDTH * engine.scale()), static_cast<int>(100 * engine.scale()),
                                 engine.imageScale());
        }
    }
    // `tiles` spells the terrain: 'L' land, 'H' hill, 'S' sea.
    void layTerrain(const std::string& tiles) {
        for (char tile : tiles) {
            const char* name = tile == 'S' ? "sea.png" : tile == 'H' ? "hill.png" : "land.png";
            engine.terrain().groundBlocks().appendBlock(engine.groundCatalogue().find(name));
        }
    }
    // Ticks every object once and lets the queue join, as the mission does.
    void step(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) engine.stepObjects();
    }
    int countOf(const std::string& modelName) {
        int n = 0;
        for (Obj* obj : engine.objs()) n += obj->model()->name == modelName;
        return n;
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
    FakeImages images;
    TestEngine engine;
};
