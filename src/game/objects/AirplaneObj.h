#pragma once

#include "framework/geometry/QMatrix.h"
#include "game/objects/ShooterObj.h"

struct ObjImage;
struct QRectF;

// The flight model of every aircraft, the player's included: thrust along
// the nose, drag, lift, stall, rate-limited pitch, a ceiling, gradual turning
// about and an undercarriage.
class AirplaneObj : public ShooterObj {
public:
    AirplaneObj() { m_kinds |= KindAirplane; }

    static AirplaneObj* create(Model* model, const PointF3& p, float a);

    void release() override;
    using ShooterObj::set;
    void set(Model* model, const PointF3& p, float a) override;
    float height() override;
    void turn(World& world) override;
    bool onTick(World& world) override;
    bool hasShadow() override { return true; }
    float traction() override;
    float alongGroundTraction(float surfaceTraction) override;
    bool canHit(bool asTarget, Obj* targetObj) override;
    bool onHit(World& world, Obj* obj, float power) override;
    void draw(QPainter& painter, float x, float y) override;
    float fuelConsumption() override { return m_acc; }
    float groundHitStrength() override { return m_tyresDown == 0 ? 4.0f : 1.5f; }

    void setAccelerate(World& world, float m);
    // 0 at flying speed, 1 when the airspeed along the nose is too low.
    float getStall();

    float targetAngle = 0;
    float m_propelCount = 0;
    float m_tyresDown = 1;
    float m_turnSpeed = 0;
    float m_acc = 0;
    // The novice assist: the nose never drops from a stall.
    bool m_stallProof = false;
    static QMatrix m_wingMatrix;

private:
    // The finishing ground contact of a wreck: explosion on land.
    void crash(World& world);
    void steerPitch(World& world, float v, float stall);
    void spinPropeller(World& world, float v);
    // Drawing, about the centre (x, y); c is how much of the side shows
    // (1 flying straight, 0 head-on in a turn), w the body's drawn width.
    void shearWings(QPainter& painter, float x, float y, float d);
    void drawWingHalf(QPainter& painter, const ObjImage* wing, float f, bool lower, const QRectF& destination);
    void drawBody(QPainter& painter, const ObjImage& body, const ObjImage* wheels, float x, float y, float c);
    void drawPropeller(QPainter& painter, const ObjImage* propeller, float x, float y, float c, float w, float bh);
};
