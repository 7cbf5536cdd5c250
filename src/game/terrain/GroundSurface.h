#pragma once

#include <string>

class Model;

// A surface material, shared by every tile kind that names it. Movement,
// splashes and debris read these values when something touches the ground.
struct GroundSurface {
    explicit GroundSurface(std::string surfaceName) : name(std::move(surfaceName)) {}

    std::string name;
    float traction = 1;
    float elasticity = 1;
    // Shown where something hits this surface; owned by the world's model table.
    Model* hitModel = nullptr;
    // Debris thrown up by a hit.
    Model* hitFragment = nullptr;
};
