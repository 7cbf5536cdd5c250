#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "game/models/Model.h"
#include "game/models/SmokeModel.h"

class WeaponModel;

// The two id tables of the world's model catalogue. They own every model for
// the whole run; objects and other models refer to them.
class ModelCatalog {
public:
    // False (and nothing stored) when the id is taken: the first one stays.
    bool addModel(std::unique_ptr<Model> model);
    bool addSmokeModel(std::unique_ptr<SmokeModel> model);

    Model* find(const std::string& id) const;
    SmokeModel* findSmoke(const std::string& id) const;
    // The model loaded with its images, or nullptr when unknown or without
    // images.
    Model* model(World& world, const std::string& id, const Color& color) const;
    SmokeModel* smokeModel(World& world, const std::string& id, const Color& color) const;
    // nullptr when the id names no weapon model.
    WeaponModel* weaponModel(World& world, const std::string& id, const Color& color) const;

    // Drops the images of every object and weapon model; they come back on
    // the next lookup.
    void clearObjModels();

    std::unordered_map<std::string, std::unique_ptr<Model>> m_objModels;
    std::unordered_map<std::string, std::unique_ptr<SmokeModel>> m_smokeModels;
};
