#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core/QLog.h"
#include "framework/geometry/QMath.h"
#include "framework/geometry/QSize.h"
#include "framework/graphics/Color.h"
#include "framework/shell/QGameApp.h"
#include "game/ai/TargetIndex.h"
#include "game/mission/MissionLoader.h"
#include "game/mission/MissionMode.h"
#include "game/mission/MissionObjectives.h"
#include "game/mission/MissionRecord.h"
#include "game/mission/MissionWorld.h"
#include "game/models/ModelCatalog.h"
#include "game/objects/Obj.h"
#include "game/progress/CampaignProgress.h"
#include "game/sim/Camera.h"
#include "game/sim/ObjectList.h"
#include "game/sim/World.h"
#include "game/terrain/GroundCatalogue.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/terrain/SurfaceModels.h"
#include "game/terrain/SurfaceStrip.h"
#include "game/terrain/Terrain.h"
#include "game/world/FlightRules.h"
#include "game/world/WorldObjectRules.h"

class AirplaneObj;
class QRandom;
class GroundPixmap;

// The game world, made of parts that callers reach by name: the object list,
// the AI controllers, the player, the terrain, the model catalogue, the
// mission's loader, record and objectives, the campaign's progress, the
// camera and the mode. Objects reach it only through World.
class SkyfrayEngine : public QGameApp, public MissionWorld, private FlightRules {
public:
    using Mode = MissionMode;
    enum class Control { Rotate = 0, Joystick = 1 };

    static constexpr int FPS = 60;
    static constexpr int MAX_FINGERS = 4;
    static constexpr float FPS_MUL = ::FPS_MUL;
    static constexpr int MAX_MISSION_PER_PAGE = CampaignProgress::MAX_MISSION_PER_PAGE;
    static constexpr float RAD2DEG = QMath::RAD2DEG;
    static constexpr float DEG2RAD = QMath::DEG2RAD;
    static constexpr const char* KEY_SOUNDS = "sounds";
    static constexpr const char* KEY_SHOW_HELP = "show_help";
    static constexpr const char* KEY_CONTROL = "control";

    // The shared generator of the AI and the effects, seeded by the shell
    // from the clock or from --seed.
    static QRandom& rand();

    using ObjSet = MissionObjectives::ObjSet;

    SkyfrayEngine();
    ~SkyfrayEngine() override;

    // World, and the slots the world adds after QGameApp's.
    int fps() override { return FPS; }
    QContext* context() override;
    const std::vector<Obj*>& objs() override { return m_objects.live(); }
    void appendObj(Obj* obj) override;
    void removeObj(Obj* obj) override;
    std::vector<Enemy*>& enemies() override { return m_enemies; }
    Obj* findHitObj(Obj* obj) override;
    ShooterObj* player() override;
    float groundHeight(float x) override;
    float baseHeight(int x) override;
    float visibility(float x1, float y1, float x2, float y2) override;
    float groundAngle(float x, float width) override;
    float worldWidth() override;
    float worldHeight() override;
    GroundBlock* groundBlock(int x) override;
    GroundBlockStrip* groundBlocks() override;
    float scale() override { return m_scale; }
    float imageScale() override { return m_scale * 0.5f; }
    Model* model(const std::string& id) override;
    SmokeModel* smokeModel(const std::string& id) override;
    // The objectives (below) answer these two.
    void onTargetReached(Obj* obj) override;
    void removeMissionTarget(Obj* obj) override;
    bool isMissionTarget(Obj* obj) override;
    const std::vector<Obj*>& hideObjs() override { return m_objects.hiding(); }
    const TargetIndex* targetIndex() override;
    bool farOffScreen(float x) override;
    // The application supplies the sound, the shake and the notes.
    void vibrate(float size) override = 0;
    void playSound(const std::string& sound, Obj* obj) override = 0;
    virtual void showMessage(const std::string& msg, bool longTime) = 0;
    // Starts the selected mission: the mission now counts as started.
    virtual bool loadMission();
    // Reads one mission file into a fresh world; false when it cannot be
    // played (the reason is logged).
    virtual bool loadMission(const std::string& filename);
    virtual void setFailed(const std::string& endText);

    // Objectives and stars.
    virtual bool targetFailed(Obj* obj);
    virtual int stars();
    virtual int completedStars();
    bool isCompletedStar(int star);
    void setOptionalFailed(int group);

    // Stored status, stars and the campaign's pages.
    CampaignProgress& progress() { return m_progress; }

    // Mission numbers and files.
    void setMission(int newCampaignId, int newPageMissionId);
    int getCampaignId() const { return m_campaignId; }
    int getPageId() const { return m_pageId; }
    int getMissionId() const { return m_missionId; }
    std::string getMissionFileName() const;
    std::string getAnalyticsMissionString() const;
    // The mission's briefing, end words, name and restrictions.
    MissionRecord& mission() { return m_record; }
    // Reads mission and scene files into this world.
    MissionLoader& loader() { return m_loader; }

    // SurfaceModels: how the ground catalogue reaches the model table.
    Model* surfaceModel(const std::string& id) override { return model(id); }
    void loadSurfaceModel(Model& model) override;

    Mode mode() const { return m_mode; }
    // Failed or completed: nothing fails or completes the mission any more.
    bool isMissionOver() const { return m_mode == Mode::Failed || m_mode == Mode::Completed; }
    void setMode(Mode mode);

    // The live objects, the queue, the hiding ones and the passengers;
    // joinWaiting() moves the queue in at its depth, registering hittable
    // objects in the hit list of the block under them.
    ObjectList& objects() { return m_objects; }
    // obj is destroyed or leaving: the objectives hear of it, and with
    // destroyChildren its living hittable descendants die too.
    void onObjDestroy(Obj* obj, bool destroyChildren);
    // One tick of every live object, in drawing order: finished ones are
    // removed, dead ones reported; then the queue joins.
    void stepObjects();
    // Gives every block's hit list room for `perBlock` objects, so that the
    // lists do not grow while the mission runs. Call once the terrain is laid.
    void reserveHitLists(size_t perBlock = HIT_LIST_RESERVE);
    static constexpr size_t HIT_LIST_RESERVE = 64;

    // The world owns its AI controllers; enemies() lists them in the order
    // they were added, which is the order they act in.
    Enemy* addEnemy(std::unique_ptr<Enemy> enemy) override;
    // One tick of every controller, before the objects tick.
    void stepEnemies();

    int64_t pseudoRandom() override;
    void setPseudoRandomSeed(int32_t s) { m_pseudoRandomSeed = s; }

    void moveCamera(int ticks);
    void swapDirection();

    // Reads the object, weapon and ground files; false closes the game.
    bool readModels();
    ModelCatalog& models() { return m_catalog; }
    Terrain& terrain() { return m_terrain; }
    GroundCatalogue& groundCatalogue() { return m_groundCatalogue; }

    // Steering inputs the controls fill in each frame: the tilt sensor's two
    // angles and the joystick.
    struct Steering {
        float angle1 = 0;
        float angle2 = 0;
        // The tilt comes from keys or a stick: angle1 asks for the nose up
        // (negative) or down on the screen, whichever way the plane faces.
        bool fromControls = false;
        float joystickPower = 0;
        float joystickAngle = 0;
    };

    // The player's aircraft; null while no mission is loaded.
    AirplaneObj* playerPlane() const { return m_player; }
    void setPlayer(AirplaneObj* plane) { m_player = plane; }
    MissionObjectives& objectives() { return m_objectives; }
    Camera& camera() { return m_camera; }
    const Camera& camera() const { return m_camera; }
    Steering& steering() { return m_steering; }
    Sky* sky() const { return m_sky.get(); }
    NamedPixmapStrip& farBlocks() { return m_farBlocks; }
    SurfaceStrip& nearBlocks() { return m_nearBlocks; }
    // The tint of the models, from the sky of the scene last read.
    const Color& tint() const { return m_color; }
    // The screen: its size, its width in world pixels, the world's scale
    // (1 on the 640 x 360 reference) and the interface's (<= 1).
    QSize screenSize() const { return m_size; }
    float screenWidth() const { return m_screenWidth; }
    float worldScale() const { return m_scale; }
    float uiScale() const { return m_uiScale; }
    Control control() const { return m_control; }
    void setControl(Control control) { m_control = control; }
    // Seconds spent reloading on the home base; -1 before the first landing.
    float reloading() const { return m_reloading; }
    bool missionAccomplished() const { return m_missionAccomplished; }

    // The rules only the player's flight (game/flight) applies.
    FlightRules& flightRules() { return *this; }
    // The screen as the application has laid it out; see screenSize() and
    // the others above.
    void setScreen(QSize size, float screenWidth, float worldScale, float uiScale);

protected:
    void setCompleted();

private:
    void checkObjectives() override;
    void applyNoReload() override;
    float getTargetAngle() override;
    void setReloading(float seconds) override { m_reloading = seconds; }
    void takeOutOfObjs(Obj* obj) override { m_objects.carry(obj); }

    Control m_control = Control::Joystick;
    MissionObjectives m_objectives;
    AirplaneObj* m_player = nullptr;
    Steering m_steering;
    float m_scale = 1;
    float m_uiScale = 1;
    float m_reloading = -1;
    bool m_missionAccomplished = true;
    std::unique_ptr<Sky> m_sky;
    QSize m_size;
    float m_screenWidth = 0;
    int m_campaignId = 0;
    int m_pageId = 0;
    int m_missionId = 0;
    Camera m_camera;
    ModelCatalog m_catalog;
    GroundCatalogue m_groundCatalogue;
    Terrain m_terrain;
    Mode m_mode = Mode::Paused;

    std::vector<Enemy*> m_enemies;
    int32_t m_pseudoRandomSeed = 0;
    float m_joystickAngle = 0;
    Color m_color = Color::white();
    NamedPixmapStrip m_farBlocks;
    SurfaceStrip m_nearBlocks;
    WorldObjectRules m_objectRules{m_terrain};
    ObjectList m_objects{m_objectRules};
    MissionRecord m_record;
    CampaignProgress m_progress{[this] { return context(); }};
    MissionLoader m_loader{{*this, m_catalog, m_groundCatalogue, m_terrain, m_farBlocks, m_nearBlocks, m_camera,
                            m_objectives, m_record, m_sky, m_player, m_color, m_scale, m_uiScale, m_size}};

    void resetMission();
    void clearEnemies();
    std::vector<std::unique_ptr<Enemy>> m_ownedEnemies;
    TargetIndex m_targetIndex;
};
