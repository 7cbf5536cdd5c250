#pragma once

class Obj;
class SmokeModel;
class World;

// Emits puffs of a smoke model from an object, more often when the object
// moves fast so that its trail stays continuous.
class SmokeSource {
public:
    SmokeSource() = default;
    SmokeSource(SmokeModel* model, Obj* obj) : m_model(model), m_obj(obj) {}

    float amount() const { return m_amount; }
    void setAmount(float a);
    int smokeTicks() const { return m_smokeTicks; }
    SmokeModel* model() const { return m_model; }
    // The puff, when one is due.
    Obj* onTick(World& world);
    Obj* createObj(World& world);

    float m_amount = 0;
    int m_smokeTicks = 0;
    SmokeModel* m_model = nullptr;
    Obj* m_obj = nullptr;
};
