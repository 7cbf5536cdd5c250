#pragma once

#include <string>

#include "framework/geometry/PointF3.h"
#include "framework/graphics/Color.h"

class Model;
class World;

// A kind of smoke: the puff model, how long puffs live, how often they come
// and how they grow (objects/SmokeSource makes the puffs).
class SmokeModel {
public:
    SmokeModel(Model* model, int lifeTime, int delayTime) : m_model(model), lifeTime(lifeTime), delayTime(delayTime) {}

    bool load(World& world, const Color& color);
    // Stores both scales and the typical puff size that follows from them.
    void setScale(float start, float end);

    Model* m_model;
    std::string name;
    int lifeTime;
    int delayTime;
    float alpha = 1;
    float width = 0;
    float size = 0;
    float angle = 0;
    SmokeModel* additionalSmokeModel = nullptr;
    float m_startScale = 1;
    float m_endScale = 5;
};
