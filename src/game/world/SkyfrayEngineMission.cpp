#include <algorithm>
#include <cstdint>

#include "framework/data/PositionExpression.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/data/Stream.h"
#include "framework/geometry/QMath.h"
#include "framework/services/QAnalytics.h"
#include "framework/shell/QContext.h"
#include "framework/shell/QSettings.h"
#include "game/ai/Enemy.h"
#include "game/models/AirplaneModel.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/HitObj.h"
#include "game/objects/ShotObj.h"
#include "game/world/SkyfrayEngine.h"

// Mission numbers, the mission file and the objects it places.

namespace {

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool containsWord(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

}  // namespace

SkyfrayEngine::~SkyfrayEngine() = default;

void SkyfrayEngine::setMission(int newCampaignId, int newPageMissionId) {
    const int page = (newPageMissionId / MAX_MISSION_PER_PAGE) % 100;
    const int mission = newPageMissionId % MAX_MISSION_PER_PAGE;
    if (newCampaignId != m_campaignId || page != m_pageId || mission != m_missionId) {
        clearObjModels();
        m_sky.reset();
    }
    if (newCampaignId != m_campaignId) m_groundCatalogue.clearGroundPixmaps();
    m_campaignId = newCampaignId;
    m_pageId = page;
    m_missionId = mission;
}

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
    endText = "";
    m_terrain.bases().clear();
    m_joystickAngle = 0;
    m_camera.m_angle = -getTargetAngle();
    m_camera.m_tilt = -m_steering.angle2;
    const int pm = getMissionId(m_pageId, m_missionId);
    setMissionStatus(m_campaignId, pm, std::max(getMissionStatus(m_campaignId, pm), 0));
    QSettings(*context()).setInt(KEY_LAST_MISSION, pm);
    campaignPageStatus = getCampaignPageStatus(m_campaignId, m_pageId);
    const uint32_t seed = static_cast<uint32_t>(m_missionId) * 43433u +
                          static_cast<uint32_t>(m_campaignId) * static_cast<uint32_t>(m_pageId) * 53720956u + 20293u;
    setPseudoRandomSeed(static_cast<int32_t>(seed));
    if (!loadMission(getMissionFileName())) return false;
    moveCamera(2 * fps());
    return true;
}

void SkyfrayEngine::resetMission() {
    m_objectives.reset();
    m_missionAccomplished = false;
    m_player = nullptr;
    clearEnemies();
    m_objects.returnAllToPools();
    m_terrain.reset();
    m_farBlocks.reset();
    m_nearBlocks.reset();
    m_weaponPixmaps = {};
    m_color = Color::white();
    brief.clear();
    subBriefs.clear();
    m_missionOptions.clear();
    m_reloading = -1;
    m_levelName = std::to_string(m_pageId + 1) + "-" + std::to_string(m_missionId + 1);
}

bool SkyfrayEngine::loadMission(const std::string& filename) {
    resetMission();
    m_budget.reset();
    m_groundFull = false;
    m_reading = QFileProblems(filename);
    std::unique_ptr<Stream> stream = QFile::open(filename);
    if (!stream) {
        m_reading.reject("mission", "file missing");
        return false;
    }
    const QXmlObject root = QXmlObject::read(*stream);
    if (root.name != "mission") {
        m_reading.reject(root.name, "the root element is not \"mission\"");
        return false;
    }
    if (const std::string* options = attributeText(root, "mission")) m_missionOptions = *options;
    const std::string* skyName = attributeText(root, "sky");
    if (!skyName) {
        m_reading.reject("mission", "no \"sky\"");
        return false;
    }
    const int e = static_cast<int>(0.05f * static_cast<float>(m_size.width));
    m_sky = Sky::get(*context(), getScenePath() + "sky/", *skyName, QSize(m_size.width + 2 * e, m_size.height + 2 * e));
    for (const QXmlObject& child : root.objects) {
        if (!readMissionChild(child)) return false;
    }
    if (!m_player) {
        m_reading.reject("mission", "no object with \"player\"");
        return false;
    }
    const size_t icons = std::min<size_t>(2, m_player->weapons.size());
    for (size_t i = 0; i < icons; ++i) {
        m_weaponPixmaps[i] = ObjImageLoader::current().load("menu/w_" + m_player->weapons[i].model->name + ".png",
                                                            uiScale * m_scale * 0.25f);
    }
    // Once every scene is read: each strip's images onto one texture.
    m_farBlocks.packImages();
    m_nearBlocks.packImages();
    const float terrainWidth = m_terrain.worldWidth();
    if (terrainWidth > 0) {
        const float playerX = m_player->pos().x;
        m_farBlocks.setX(m_farBlocks.width() * playerX / terrainWidth);
        m_nearBlocks.setX(m_nearBlocks.width() * playerX / terrainWidth);
    }
    appendObjs();
    return true;
}

bool SkyfrayEngine::readMissionChild(const QXmlObject& child) {
    if (child.name == "brief") {
        brief = child.value;
    } else if (child.name == "brief2") {
        if (m_budget.take(LoadBudget::Kind::BriefLines, m_reading, "brief2")) subBriefs.push_back(child.value);
    } else if (child.name == "scene") {
        if (!m_budget.take(LoadBudget::Kind::Scenes, m_reading, "scene")) return true;
        const std::string* tagText = attributeText(child, "tag");
        const std::string tag = tagText ? *tagText : "";
        if (!tag.empty() && m_terrain.groundBlocks().getTagX(tag) >= 0)
            m_reading.report("scene \"" + child.value + "\"",
                             "tag \"" + tag + "\" given again (the positions after it measure from this one)");
        const int left = static_cast<int>(m_terrain.worldWidth());
        if (!loadScene(getScenePath() + child.value + ".xml", tag)) {
            m_reading.reject("scene", "\"" + child.value + "\" cannot be loaded");
            return false;
        }
        if (startsWith(tag, "base")) {
            m_terrain.bases().push_back(QPointF(static_cast<float>(left), m_terrain.worldWidth() - left));
        }
    } else if (child.name == "object") {
        if (!m_budget.take(LoadBudget::Kind::Objects, m_reading, "object")) return true;
        Obj* obj = readObj(child);
        if (m_reading.rejected()) return false;
        if (obj) appendObj(obj);
    }
    return true;
}

int SkyfrayEngine::getX(const std::string& xs) {
    const PositionExpression p = PositionExpression::parse(xs);
    const int base = p.tagged ? m_terrain.groundBlocks().getTagX(p.tag) : 0;
    if (p.malformed) m_reading.report("position \"" + xs + "\"", "not a tag and a whole number after + or -");
    // A full terrain has said why its later tags are missing.
    if (p.tagged && !p.tag.empty() && base < 0 && !m_groundFull)
        m_reading.report("position \"" + xs + "\"", "no ground so far carries the tag \"" + p.tag + "\"");
    if (!p.hasOffset) return base;
    // Saturating: a file's offset can be any int.
    const int offset = QMath::toInt(static_cast<float>(p.offset) * m_scale);
    return QMath::toInt(static_cast<double>(base) + static_cast<double>(offset));
}

std::vector<WeaponModel*> SkyfrayEngine::getWeaponModels(World& world, const std::vector<std::string>& names) {
    std::vector<WeaponModel*> models;
    models.reserve(names.size());
    for (const std::string& name : names) models.push_back(m_catalog.weaponModel(world, name, m_color));
    return models;
}

void SkyfrayEngine::applyMission(Obj* obj, const std::string& mission, int optionalGroup) {
    m_objectives.addTarget(obj, mission, optionalGroup);
    // Targets a little transparent get no marker.
    if (startsWith(mission, "destroy") && containsWord(mission, ":hide")) obj->setAlpha(obj->alpha() * 0.99f);
}
