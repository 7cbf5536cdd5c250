#pragma once

#include <string>

class Model;

// How the terrain reaches the object models its surfaces name, without
// knowing the world that owns them. The world answers from its model table.
class SurfaceModels {
public:
    virtual ~SurfaceModels() = default;

    // The model with that id, or null when there is none.
    virtual Model* surfaceModel(const std::string& id) = 0;
    // Makes sure the model's images are loaded (with the scene's colour).
    virtual void loadSurfaceModel(Model& model) = 0;
};
