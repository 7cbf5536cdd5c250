#pragma once

#include <vector>

#include "framework/geometry/PointF3.h"
#include "framework/memory/QObjPool.h"
#include "game/objects/DrawModifiers.h"
#include "game/objects/SmokeSource.h"
#include "game/sim/TickRate.h"

class HitObj;
class Model;
class MoveObj;
class QPainter;
class World;

// Anything that exists in a mission. Objects come from one pool per concrete
// class and are never destroyed; the world and other objects hold plain
// pointers to them.
class Obj {
public:
    Obj() = default;
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    static Obj* create(Model* model, const PointF3& p, float a);

    // The family's operations, which each kind of object may override.
    virtual void release();
    virtual void set(Model* model, const PointF3& p, float a);
    virtual void setModel(Model* model);
    // From the position down to the ground contact point.
    virtual float height();
    virtual void turn(World& world);
    virtual void updateSmoke();
    // One tick of life; true when the object is finished.
    virtual bool onTick(World& world);
    virtual bool hasShadow() { return false; }
    virtual float damage() { return 0; }
    virtual float traction() { return 0.9f; }
    virtual bool isDead() { return false; }
    // (false, null): does this object touch ground and objects at all;
    // (false, t): may it hit t; (true, null): can it be hit.
    virtual bool canHit(bool asTarget, Obj* targetObj);
    // Touched the ground (obj null) or obj; true when finished.
    virtual bool onHit(World& world, Obj* obj, float power);
    virtual void drawModifiers(DrawModifiers& mods);
    virtual float groundHitWidth(World&) { return 0; }
    virtual bool isFloating();
    virtual void draw(QPainter& painter, float x, float y);
    virtual ~Obj() = default;

    Model* model() const { return m_model; }
    // World position; for a mounted part computed from the carrier chain.
    PointF3 pos();
    void setPos(const PointF3& p) { m_pos = p; }
    float angle();
    void setAngle(float a) { m_angle = a; }
    // The angle and facing the object is drawn with (+1 or -1). A swivelling
    // gun aimed past the vertical is drawn turned over to the other side, its
    // barrel pointing the same way, so its mount never hangs upside down.
    struct Pose {
        float angle;
        float direction;
    };
    Pose drawnPose();
    float direction() const { return root().m_direction; }
    float targetDirection() const { return root().m_targetDirection; }
    void setDirection(float d) {
        m_direction = d;
        m_targetDirection = d;
    }
    void setTargetDirection(float d) { m_targetDirection = d; }
    bool isTurning() const { return m_direction != m_targetDirection; }
    void setScale(float s) {
        m_scaleX = s;
        m_scaleY = s;
    }
    float scaleX() const;
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a; }
    const std::vector<Obj*>& children() const { return m_children; }
    Obj* parent() const { return m_parent; }
    void setParent(Obj* parent);
    void createSmokeSource();
    // Blast debris: amount x 10 pieces of blowModel thrown from pos.
    void blow(World& world, Model* blowModel, float amount, const PointF3& pos);

    SmokeSource* smokeSource() const { return m_smokeSource; }
    SmokeSource* additionalSmokeSource() const { return m_additionalSmokeSource; }
    const Obj& root() const;

    // Which family members this object belongs to, without a dynamic cast in
    // the hot loops.
    MoveObj* asMoveObj();
    HitObj* asHitObj();
    bool isAirplane() const { return m_kinds & KindAirplane; }
    bool isShot() const { return m_kinds & KindShot; }

    int ticks = 0;
    float m_direction = 1;
    float m_targetDirection = 1;
    PointF3 m_attachedPos;
    int m_imageIndex = 0;
    float m_alpha = 1;
    float m_scaleX = 1;
    float m_scaleY = 1;
    Model* m_model = nullptr;
    float m_angle = 0;
    std::vector<Obj*> m_children;
    Obj* m_parent = nullptr;
    PointF3 m_pos;
    SmokeSource* m_smokeSource = nullptr;
    SmokeSource* m_additionalSmokeSource = nullptr;

protected:
    enum Kind { KindMove = 1, KindHit = 2, KindShooter = 4, KindAirplane = 8, KindShot = 16, KindFragment = 32 };

    // The emitters live inside the object, so smoke costs no allocation.
    SmokeSource m_smokeStorage;
    SmokeSource m_additionalSmokeStorage;
    int m_kinds = 0;

    static QObjPool<Obj>& pool();
    // Drives one emitter from the object's tick.
    void tickSmoke(World& world, SmokeSource* source);
};
