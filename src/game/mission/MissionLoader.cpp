/*
 * Turns a mission file into a playable world. load checks the root element, makes the sky, then
 * hands the root's children one by one to readMissionChild, in file order: scenes extend the
 * terrain, and objects are placed on what has been laid so far, so an object must come after the
 * scene whose tag it names. Problems go to m_reading, where a report lets the load go on and a
 * reject ends it with false. What needs the whole terrain or the player, such as the strips'
 * starting positions, is done after the last child.
 */
#include "game/mission/MissionLoader.h"

#include <algorithm>

#include "framework/data/PositionExpression.h"
#include "framework/data/QFile.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/data/Stream.h"
#include "framework/geometry/QMath.h"
#include "game/mission/MissionObjectives.h"
#include "game/mission/MissionRecord.h"
#include "game/mission/MissionWorld.h"
#include "game/models/ModelCatalog.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/terrain/SurfaceStrip.h"
#include "game/terrain/Terrain.h"

// The mission file: its sky, briefing, scenes and the objects it places.

namespace {

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

bool containsWord(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

}  // namespace

bool MissionLoader::load(const std::string& filename) {
    // The loader can be used again for the next mission, so the counts and the rejected state of
    // the last load must not carry over.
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
    if (const std::string* options = attributeText(root, "mission")) m_parts.record.options = *options;
    const std::string* skyName = attributeText(root, "sky");
    if (!skyName) {
        m_reading.reject("mission", "no \"sky\"");
        return false;
    }
    // A margin on each side of the screen, taken from the width for both axes: at 800 wide it is
    // 40, and the sky is made 880 wide.
    const int e = static_cast<int>(0.05f * static_cast<float>(m_parts.size.width));
    m_parts.sky = Sky::get(*m_parts.world.context(), getScenePath() + "sky/", *skyName,
                           QSize(m_parts.size.width + 2 * e, m_parts.size.height + 2 * e));
    for (const QXmlObject& child : root.objects) {
        if (!readMissionChild(child)) return false;
    }
    if (!m_parts.player) {
        m_reading.reject("mission", "no object with \"player\"");
        return false;
    }
    const size_t icons = std::min<size_t>(2, m_parts.player->weapons.size());
    for (size_t i = 0; i < icons; ++i) {
        m_parts.record.weaponPixmaps[i] = ObjImageLoader::current().load(
            "menu/w_" + m_parts.player->weapons[i].model->name + ".png", m_parts.uiScale * m_parts.scale * 0.25f);
    }
    // Once every scene is read: each strip's images onto one texture.
    m_parts.farBlocks.packImages();
    m_parts.nearBlocks.packImages();
    const float terrainWidth = m_parts.terrain.worldWidth();
    if (terrainWidth > 0) {
        const float playerX = m_parts.player->pos().x;
        // The strip starts shifted in proportion to the player's place: at 1000 of a 4000 wide
        // terrain, a strip 800 wide is set to 200.
        m_parts.farBlocks.setX(m_parts.farBlocks.width() * playerX / terrainWidth);
        m_parts.nearBlocks.setX(m_parts.nearBlocks.width() * playerX / terrainWidth);
    }
    return true;
}

bool MissionLoader::readMissionChild(const QXmlObject& child) {
    if (child.name == "brief") {
        m_parts.record.brief = child.value;
    } else if (child.name == "brief2") {
        if (m_budget.take(LoadBudget::Kind::BriefLines, m_reading, "brief2"))
            m_parts.record.subBriefs.push_back(child.value);
    } else if (child.name == "scene") {
        // True, since a scene over the budget is left out without ending the load.
        if (!m_budget.take(LoadBudget::Kind::Scenes, m_reading, "scene")) return true;
        const std::string* tagText = attributeText(child, "tag");
        const std::string tag = tagText ? *tagText : "";
        if (!tag.empty() && m_parts.terrain.groundBlocks().getTagX(tag) >= 0)
            m_reading.report("scene \"" + child.value + "\"",
                             "tag \"" + tag + "\" given again (the positions after it measure from this one)");
        // Read before loadScene widens the terrain, because it is the left end of a base: 3000
        // before and 4200 after give a base at 3000 that is 1200 wide.
        const int left = static_cast<int>(m_parts.terrain.worldWidth());
        if (!loadScene(getScenePath() + child.value + ".xml", tag)) {
            m_reading.reject("scene", "\"" + child.value + "\" cannot be loaded");
            return false;
        }
        if (startsWith(tag, "base")) {
            m_parts.terrain.bases().push_back(QPointF(static_cast<float>(left), m_parts.terrain.worldWidth() - left));
        }
    } else if (child.name == "object") {
        if (!m_budget.take(LoadBudget::Kind::Objects, m_reading, "object")) return true;
        Obj* obj = readObj(child);
        // A null object alone may just mean one that was skipped; only a rejection ends the load.
        if (m_reading.rejected()) return false;
        if (obj) m_parts.world.appendObj(obj);
    }
    return true;
}

// Adds a scaled offset to a tag's x, or to 0 without a tag: with the tag at 2000 and a scale of 2,
// an offset of 150 gives 2300.
int MissionLoader::getX(const std::string& xs) {
    const PositionExpression p = PositionExpression::parse(xs);
    const int base = p.tagged ? m_parts.terrain.groundBlocks().getTagX(p.tag) : 0;
    if (p.malformed) m_reading.report("position \"" + xs + "\"", "not a tag and a whole number after + or -");
    // A full terrain has said why its later tags are missing.
    if (p.tagged && !p.tag.empty() && base < 0 && !m_groundFull)
        m_reading.report("position \"" + xs + "\"", "no ground so far carries the tag \"" + p.tag + "\"");
    if (!p.hasOffset) return base;
    // Saturating: a file's offset can be any int.
    const int offset = QMath::toInt(static_cast<float>(p.offset) * m_parts.scale);
    // Added as doubles, since the sum of two large ints could overflow an int.
    return QMath::toInt(static_cast<double>(base) + static_cast<double>(offset));
}

std::vector<WeaponModel*> MissionLoader::getWeaponModels(const std::vector<std::string>& names) {
    std::vector<WeaponModel*> models;
    models.reserve(names.size());
    for (const std::string& name : names)
        models.push_back(m_parts.catalog.weaponModel(m_parts.world, name, m_parts.tint));
    return models;
}

// The role goes to the objectives as it stands; only a role that begins with "destroy" and holds
// ":hide" also lowers the alpha, from 1 to 0.99.
void MissionLoader::applyMission(Obj* obj, const std::string& mission, int optionalGroup) {
    m_parts.objectives.addTarget(obj, mission, optionalGroup);
    // Targets a little transparent get no marker.
    if (startsWith(mission, "destroy") && containsWord(mission, ":hide")) obj->setAlpha(obj->alpha() * 0.99f);
}
