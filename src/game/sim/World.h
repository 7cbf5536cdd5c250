#pragma once

#include <string>
#include <vector>

class Enemy;
class GroundBlock;
class GroundBlockStrip;
class Model;
class Obj;
class QContext;
class ShooterObj;
class SmokeModel;
class TargetIndex;

// Everything an object, an AI controller or the start screen may ask of the
// game world. Objects never reach the world any other way.
class World {
public:
    virtual ~World() = default;

    virtual QContext* context() = 0;
    // Live objects in drawing order (ascending z).
    virtual const std::vector<Obj*>& objs() = 0;
    // Queues obj; it joins objs() when the current tick step is over.
    virtual void appendObj(Obj* obj) = 0;
    virtual void removeObj(Obj* obj) = 0;
    virtual std::vector<Enemy*>& enemies() = 0;
    // The first object near obj whose hit box obj overlaps and may hit.
    virtual Obj* findHitObj(Obj* obj) = 0;
    virtual ShooterObj* player() = 0;
    // y of the ground at x (sea bed below water: y > 0); x outside the
    // terrain counts as 0.
    virtual float groundHeight(float x) = 0;
    virtual float baseHeight(int x) = 0;
    // 1 when the line between the points stays above the ground, else 0.
    virtual float visibility(float x1, float y1, float x2, float y2) = 0;
    // Slope around x, water counted as level; positive when the ground falls
    // toward the right.
    virtual float groundAngle(float x, float width) = 0;
    virtual float worldWidth() = 0;
    virtual float worldHeight() = 0;
    virtual GroundBlock* groundBlock(int x) = 0;
    virtual GroundBlockStrip* groundBlocks() = 0;
    virtual int fps() = 0;
    virtual float scale() = 0;
    virtual float imageScale() = 0;
    // The model with its images loaded, or nullptr for an unknown id or a
    // model without images.
    virtual Model* model(const std::string& id) = 0;
    virtual SmokeModel* smokeModel(const std::string& id) = 0;
    // obj (may be null) places the sound in stereo.
    virtual void playSound(const std::string& sound, Obj* obj) = 0;
    virtual void vibrate(float size) = 0;
    virtual void onTargetReached(Obj* obj) = 0;
    virtual void removeMissionTarget(Obj* obj) = 0;
    // obj is still one of the mission's targets to destroy or protect.
    virtual bool isMissionTarget(Obj*) { return false; }

    // The live objects that may hide what is behind them, so that the AI's
    // visibility scan need not walk every object. It may list others too:
    // callers check the model's hide flag.
    virtual const std::vector<Obj*>& hideObjs() { return objs(); }
    // The controllers' machines sorted for the target search while the
    // controllers decide; none at other times (the search then walks them all).
    virtual const TargetIndex* targetIndex() { return nullptr; }
    // Whether world x lies so far beyond the view that a short-lived effect
    // made there would fade before the camera could reach it, so it need not
    // be made. Nothing is, where there is no view.
    virtual bool farOffScreen(float) { return false; }
};
