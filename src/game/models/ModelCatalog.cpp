/*
 * Stores models under their own names in two separate tables and hands them out again, either as
 * they are or loaded with their images. The loading lookups build on the plain ones and answer
 * nullptr both for an unknown id and for a failed load.
 */
#include "game/models/ModelCatalog.h"

#include "game/models/WeaponModel.h"

bool ModelCatalog::addModel(std::unique_ptr<Model> model) {
    // The key is a copy, so the model keeps its own name. A refused model is destroyed by the end
    // of the call.
    std::string id = model->name;
    return m_objModels.emplace(std::move(id), std::move(model)).second;
}

bool ModelCatalog::addSmokeModel(std::unique_ptr<SmokeModel> model) {
    std::string id = model->name;
    return m_smokeModels.emplace(std::move(id), std::move(model)).second;
}

Model* ModelCatalog::find(const std::string& id) const {
    auto found = m_objModels.find(id);
    return found == m_objModels.end() ? nullptr : found->second.get();
}

SmokeModel* ModelCatalog::findSmoke(const std::string& id) const {
    auto found = m_smokeModels.find(id);
    return found == m_smokeModels.end() ? nullptr : found->second.get();
}

Model* ModelCatalog::model(World& world, const std::string& id, const Color& color) const {
    Model* found = find(id);
    return found && found->load(world, color) ? found : nullptr;
}

SmokeModel* ModelCatalog::smokeModel(World& world, const std::string& id, const Color& color) const {
    SmokeModel* found = findSmoke(id);
    return found && found->load(world, color) ? found : nullptr;
}

WeaponModel* ModelCatalog::weaponModel(World& world, const std::string& id, const Color& color) const {
    // Weapons share the table with other objects, so the cast rejects an id of another kind.
    return dynamic_cast<WeaponModel*>(model(world, id, color));
}

void ModelCatalog::clearObjModels() {
    for (auto& entry : m_objModels) entry.second->unload();
}
