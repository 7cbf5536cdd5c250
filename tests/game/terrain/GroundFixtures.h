#pragma once

// Small terrains for the terrain tests: a catalogue of three tiles read from
// text, and stand-ins for the world's model table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/data/QXmlObject.h"
#include "framework/graphics/GraphicsFixture.h"
#include "game/terrain/GroundCatalogue.h"
#include "game/terrain/SurfaceModels.h"

// The terrain only passes models on, so any distinct address stands in for one.
class FakeSurfaceModels : public SurfaceModels {
public:
    Model* surfaceModel(const std::string& id) override {
        if (!known.count(id)) return nullptr;
        return reinterpret_cast<Model*>(&known[id]);
    }
    void loadSurfaceModel(Model& model) override { loaded.push_back(&model); }

    std::map<std::string, char> known{{"effect/dust", 0}, {"fragment/stone", 0}, {"effect/splash", 0}};
    std::vector<Model*> loaded;
};

// Flat grass, grass rising 10 rows to the right, and water without a
// profile. At scale 2 image pixels are world pixels.
inline const char* const THREE_TILES = R"(<grounds>
<surface hit="effect/dust" fragment="stone" traction="0.5">grass</surface>
<surface hit="effect/splash" elasticity="0.2">water</surface>
<ground surface="grass" heights="20,20">grass.png</ground>
<ground surface="grass" heights="20,10">grass_up.png</ground>
<ground surface="water" type="water">sea.png</ground>
</grounds>)";

// A context with a fake host for the log, packaged content in memory and the
// recording drawing layer; reads catalogues from text.
class GroundTest : public GraphicsFixture {
protected:
    void readCatalogue(const std::string& text, float scale = 2) {
        catalogue.read(QXmlObject::read(text), "scene/grounds.xml", models, scale);
    }
    // Gives every tile kind an image size, as loading its image would.
    void sizeTiles(int width, int height, float imageScale = 1) {
        for (const auto& [name, pixmap] : catalogue.groundPixmaps()) pixmap->setImageSize(width, height, imageScale);
    }
    GroundPixmap& tile(const std::string& name) { return *catalogue.find(name); }

    FakeSurfaceModels models;
    GroundCatalogue catalogue;
};
