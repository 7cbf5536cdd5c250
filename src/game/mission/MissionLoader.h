#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/QLog.h"
#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "game/mission/LoadBudget.h"

class AirplaneObj;
class Camera;
class Enemy;
class GroundCatalogue;
class MissionObjectives;
class MissionWorld;
class Model;
class ModelCatalog;
class NamedPixmapStrip;
class Obj;
class QXmlObject;
class ShooterObj;
class Sky;
class SurfaceStrip;
class Terrain;
class WeaponModel;
struct MissionRecord;

// Reads a mission file and the scene files it names into a world emptied
// for it: the sky, the terrain, the far and near strips, the objects with
// their controllers and parts, the player, the targets and the briefing. A
// file's problems are logged under its name; one that makes the mission
// unplayable stops the load.
class MissionLoader {
public:
    // What scene files may ask for: ground blocks in the whole terrain (a few
    // hundred make a long mission), decoration per area and its density.
    static constexpr int MAX_GROUND_BLOCKS = 5000;
    static constexpr int MAX_AREA_OBJECTS = 2000;
    static constexpr float MAX_DENSITY = 100;
    static std::string getScenePath() { return "scene/"; }

    // The parts of the world a load fills, and the screen it is made for
    // (read at each load: the scale may change between loads).
    struct Parts {
        MissionWorld& world;
        ModelCatalog& catalog;
        GroundCatalogue& groundCatalogue;
        Terrain& terrain;
        NamedPixmapStrip& farBlocks;
        SurfaceStrip& nearBlocks;
        Camera& camera;
        MissionObjectives& objectives;
        MissionRecord& record;
        std::unique_ptr<Sky>& sky;
        AirplaneObj*& player;
        // The tint of the models, from the sky of the scene being read.
        Color& tint;
        const float& scale;
        const float& uiScale;
        const QSize& size;
    };

    explicit MissionLoader(const Parts& parts) : m_parts(parts) {}

    // Reads one mission file into the emptied world; false when it cannot be
    // played (the reason is logged).
    bool load(const std::string& filename);
    // Appends a scene file's terrain, strips, objects and decoration.
    bool loadScene(const std::string& filename, const std::string& sceneTag);
    Obj* readObj(const QXmlObject& xml);
    // A position: a ground tag's x plus an offset in reference pixels.
    int getX(const std::string& xs);
    // Parts deeper than ModelFileReader::MAX_PART_DEPTH are not made.
    void createChildObjs(Obj* parent, Enemy* enemy, const std::string& mission, int optional, int depth = 0);
    void applyMission(Obj* obj, const std::string& mission, int optionalGroup);
    std::vector<WeaponModel*> getWeaponModels(const std::vector<std::string>& names);

private:
    Parts m_parts;
    // The mission or scene file being read: objects report their problems
    // through it, and a rejected one makes the file unplayable.
    QFileProblems m_reading;
    LoadBudget m_budget;        // of the mission being loaded
    bool m_groundFull = false;  // its terrain has MAX_GROUND_BLOCKS, said once

    struct ObjAttributes;
    // Reading an object's element is kept apart from making the object:
    // false when the element makes the mission unplayable.
    Obj* readObj(const QXmlObject& xml, int depth);
    bool readObjAttributes(const QXmlObject& xml, ObjAttributes& a);
    bool readObjChildren(const QXmlObject& xml, ObjAttributes& a, std::vector<Obj*>& attachments, int depth);
    // An attribute of an object element within [low, high], or fallback when
    // absent; a position expression kept within the playable width.
    float objNumber(const QXmlObject& xml, const char* name, float fallback, float low, float high);
    float objPosition(const QXmlObject& xml, const char* name, const std::string& expression);
    Obj* makeObj(Model* model, ObjAttributes& a, const std::vector<Obj*>& attachments);
    Obj* makePlayer(Model* model, const ObjAttributes& a);
    // Stands a new object on its base, facing and tinted as it was read.
    void settleObj(Obj* obj, Model* model, const ObjAttributes& a);
    Obj* createObj(Model* model, const ObjAttributes& a, Enemy*& controller);
    Enemy* setUpAI(ShooterObj* obj, const ObjAttributes& a);
    bool readMissionChild(const QXmlObject& child);
    bool readScene(const std::string& filename, const std::string& sceneTag);
    bool appendGround(const QXmlObject& xml, const std::string& sceneTag, bool& sceneTagUsed);
    void scatterDecoration(const QXmlObject& xml, int k);
};
