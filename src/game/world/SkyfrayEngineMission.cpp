/*
 * Turns mission numbers into a file name and brings that mission up in an emptied world.
 * setMission chooses the numbers, loadMission without arguments records the start and seeds the
 * random sequence, and the overload taking a file name resets the world and runs the loader. The
 * numbers are zero-based inside and one-based in names.
 */
#include <algorithm>
#include <cstdint>

#include "framework/core/QContext.h"
#include "framework/services/QAnalytics.h"
#include "framework/shell/QSettings.h"
#include "game/ai/Enemy.h"
#include "game/objects/AirplaneObj.h"
#include "game/world/SkyfrayEngine.h"

// Mission numbers, and starting a mission in an emptied world.

SkyfrayEngine::~SkyfrayEngine() = default;

void SkyfrayEngine::setMission(int newCampaignId, int newPageMissionId) {
    const int page = (newPageMissionId / MAX_MISSION_PER_PAGE) % 100;
    const int mission = newPageMissionId % MAX_MISSION_PER_PAGE;
    // Choosing the same mission again keeps its models and sky; ground images last as long as the
    // campaign stays the same.
    if (newCampaignId != m_campaignId || page != m_pageId || mission != m_missionId) {
        m_catalog.clearObjModels();
        m_sky.reset();
    }
    if (newCampaignId != m_campaignId) m_groundCatalogue.clearGroundPixmaps();
    m_campaignId = newCampaignId;
    m_pageId = page;
    m_missionId = mission;
}

// Only the folder keeps the zero-based campaign: campaign 0, page 1, mission 2 gives
// "mission/0/1-2-3.xml".
std::string SkyfrayEngine::getMissionFileName() const {
    return "mission/" + std::to_string(m_campaignId) + "/" + std::to_string(m_campaignId + 1) + "-" +
           std::to_string(m_pageId + 1) + "-" + std::to_string(m_missionId + 1) + ".xml";
}

std::string SkyfrayEngine::getAnalyticsMissionString() const {
    return std::to_string(m_campaignId + 1) + "-" + std::to_string(m_pageId + 1) + "-" +
           std::to_string(m_missionId + 1);
}

bool SkyfrayEngine::loadMission() {
    setMode(Mode::Paused);
    QAnalytics::logEvent("startMission", {{"level", getAnalyticsMissionString()}});
    mission().endText = "";
    m_terrain.bases().clear();
    m_joystickAngle = 0;
    m_camera.m_angle = -getTargetAngle();
    m_camera.m_tilt = -m_steering.angle2;
    const int pm = CampaignProgress::getMissionId(m_pageId, m_missionId);
    // A status below 0 is raised to 0 and a higher one is kept. This is stored before the file is
    // read, so a mission that fails to load still counts as started.
    progress().setMissionStatus(m_campaignId, pm, std::max(progress().getMissionStatus(m_campaignId, pm), 0));
    QSettings(*context()).setInt(CampaignProgress::KEY_LAST_MISSION, pm);
    progress().setToldPageStatus(progress().getCampaignPageStatus(m_campaignId, m_pageId));
    // The seed depends only on the mission numbers, so each start repeats the same sequence.
    // Campaign 0, page 0, mission 2 gives 2 * 43433 + 20293 = 107159.
    const uint32_t seed = static_cast<uint32_t>(m_missionId) * 43433u +
                          static_cast<uint32_t>(m_campaignId) * static_cast<uint32_t>(m_pageId) * 53720956u + 20293u;
    setPseudoRandomSeed(static_cast<int32_t>(seed));
    if (!loadMission(getMissionFileName())) return false;
    // Two seconds of camera steps, 120 at 60 a second, let the view settle on the player before
    // play.
    moveCamera(2 * fps());
    return true;
}

// The player pointer and the controllers go before the objects return to their pools, so neither
// is left referring to a recycled object.
void SkyfrayEngine::resetMission() {
    m_objectives.reset();
    m_missionAccomplished = false;
    m_player = nullptr;
    clearEnemies();
    m_objects.returnAllToPools();
    m_terrain.reset();
    m_farBlocks.reset();
    m_nearBlocks.reset();
    mission().weaponPixmaps = {};
    m_color = Color::white();
    mission().brief.clear();
    mission().subBriefs.clear();
    mission().options.clear();
    m_reloading = -1;
    mission().levelName = std::to_string(m_pageId + 1) + "-" + std::to_string(m_missionId + 1);
}

// The old world is gone even when the load fails. Joining the queue here makes the loaded objects
// live before the first tick.
bool SkyfrayEngine::loadMission(const std::string& filename) {
    resetMission();
    if (!m_loader.load(filename)) return false;
    m_objects.joinWaiting();
    return true;
}
