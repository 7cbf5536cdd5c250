#pragma once

// A small world for the object, model and world tests: an engine with the
// objectives and sound replaced by recorders, model images answered from a
// table of sizes, and a terrain of flat land and sea.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/shell/QContext.h"
#include "framework/shell/QRandom.h"
#include "game/models/ObjImage.h"
#include "game/objects/Obj.h"
#include "game/terrain/GroundBlockStrip.h"
#include "game/world/SkyfrayEngine.h"
#include "support/FakeHost.h"

// Model images by file name, at their authored size; loading scales them as
// the bitmap loader does.
class FakeImages : public ObjImageLoader {
public:
    ObjImage load(const std::string& name, float scale) override {
        requested.push_back(name);
        auto found = sizes.find(name);
        if (found == sizes.end()) return {};
        ObjImage image;
        image.width = static_cast<int>(found->second.first * scale);
        image.height = static_cast<int>(found->second.second * scale);
        image.present = true;
        return image;
    }
    ObjImage createDestroyedImage(QContext*, const ObjImage& image, const ObjImage* mask) override {
        ++destroyedMade;
        if (mask) ++maskedMade;
        return image;
    }

    std::map<std::string, std::pair<int, int>> sizes;
    std::vector<std::string> requested;
    int destroyedMade = 0;
    int maskedMade = 0;
};

// The engine with everything that belongs to the objectives, the sound and
// the mission flow recorded instead.
class TestEngine : public SkyfrayEngine {
public:
    TestEngine() {
        m_scale = 1;
        m_size = QSize(640, 360);
        m_screenWidth = 640;
    }
    void onTargetReached(Obj* obj) override { reached.push_back(obj); }
    void removeMissionTarget(Obj* obj) override {
        removedTargets.push_back(obj);
        for (ObjSet* set : {m_destroyObjs, m_protectObjs}) {
            if (set) set->erase(obj);
        }
    }
    void vibrate(float size) override { shake += size; }
    void playSound(const std::string& sound, Obj*) override { sounds.push_back(sound); }
    bool loadMission() override { return false; }
    bool loadMission(const std::string&) override { return false; }
    void showMessage(const std::string& msg, bool) override { messages.push_back(msg); }
    void setFailed(const std::string& text) override { failures.push_back(text); }
    bool targetFailed(Obj*) override { return true; }
    int stars() override { return starsLeft; }
    int completedStars() override { return starsEarned; }

    std::vector<Obj*> reached, removedTargets;
    std::vector<std::string> sounds, messages, failures;
    float shake = 0;
    int starsLeft = 3;
    int starsEarned = 0;
};

// Tiles 200 wide at scale 1: flat land with its ground at the lift, a hill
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

    WorldTest() {
        platform::Platform services;
        services.host = &host;
        services.content = &content;
        QContext::instance().attach(services);
        ObjImageLoader::install(&images);
        QRandom::shared().seed(1);
    }
    ~WorldTest() override {
        ObjImageLoader::install(nullptr);
        QContext::instance().attach(platform::Platform{});
    }

    // Reads the model files (and the ground catalogue) from text.
    void readModels(const std::string& objects, const std::string& weapons = "",
                    const std::string& grounds = GROUNDS) {
        content.add("obj/objs", platform::AssetKind::Data, objects);
        if (!weapons.empty()) content.add("obj/weapon", platform::AssetKind::Data, weapons);
        content.add("scene/grounds", platform::AssetKind::Data, grounds);
        ASSERT_TRUE(engine.readModels());
        for (const auto& [name, pixmap] : engine.groundCatalogue().groundPixmaps()) {
            pixmap->setImageSize(TILE_WIDTH, 100, engine.imageScale());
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

    FakeHost host;
    FakeContent content;
    FakeImages images;
    TestEngine engine;
};
