/*
 * Builds the game objects that a mission or scene file describes. readObj first collects an
 * element's attributes and children into an ObjAttributes, then looks up the model, and only then
 * does makeObj create the object, so a rejected element makes no object of its own. makeObj calls
 * makePlayer or createObj, for anything but the player adds the model's own parts and the attached
 * objects, then settles the result and registers its role. Attached objects and parts are appended
 * to the world here, while the outermost object is returned for the caller to append.
 */
#include "game/mission/MissionLoader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/geometry/QMath.h"
#include "game/ai/Enemy.h"
#include "game/mission/MissionObjectives.h"
#include "game/mission/MissionRecord.h"
#include "game/mission/MissionWorld.h"
#include "game/models/AirplaneModel.h"
#include "game/models/ModelCatalog.h"
#include "game/models/ModelFileReader.h"
#include "game/models/WeaponModel.h"
#include "game/objects/AirplaneObj.h"
#include "game/objects/ShotObj.h"
#include "game/sim/Camera.h"

// The objects of a mission or scene file and the parts their models mount.

struct MissionLoader::ObjAttributes {
    int x = 0;
    // Height offset with up as negative: a "y" of 50 at scale 2 gives -100. For a plane createObj
    // takes 0 or more as parked.
    float g = 0;
    float z = 0;
    float x1 = -1, x2 = -1;
    bool player = false;
    // -1 for a target the mission needs, otherwise "optional" less one, so 0 to 2.
    int group = -1;
    float scale = 1, hitpoints = 1, alpha = 1, speed = 1;
    int delayTicks = 0;
    float facing = 1;
    std::vector<WeaponModel*> weapons;
    std::optional<std::string> mission;
};

namespace {

// How deep a file may nest `attach` elements, and how far from the left end
// of the terrain an object may stand; beyond these nothing is playable.
constexpr int MAX_ATTACH_DEPTH = 8;
constexpr float MAX_POSITION = 10000000;

std::string objectElement(const QXmlObject& xml) { return xml.name + " \"" + xml.value + "\""; }

bool isObjectiveRole(const std::string& role) { return role.rfind("destroy", 0) == 0 || role.rfind("protect", 0) == 0; }

}  // namespace

Obj* MissionLoader::readObj(const QXmlObject& xml) { return readObj(xml, 0); }

Obj* MissionLoader::readObj(const QXmlObject& xml, int depth) {
    ObjAttributes a;
    std::vector<Obj*> attachments;
    if (!readObjAttributes(xml, a) || !readObjChildren(xml, a, attachments, depth)) return nullptr;
    Model* objModel = m_parts.world.model(xml.value);
    if (!objModel) {
        m_reading.report(xml.name, m_parts.catalog.find(xml.value) ? "\"" + xml.value + "\" has no image (skipped)"
                                                                   : "unknown id \"" + xml.value + "\"");
        return nullptr;
    }
    return makeObj(objModel, a, attachments);
}

float MissionLoader::objNumber(const QXmlObject& xml, const char* name, float fallback, float low, float high) {
    const std::string* text = attributeText(xml, name);
    if (!text) return fallback;
    return boundedNumber(name, QStringUtil::toFloat(*text), low, high,
                         [&](const std::string& cut) { m_reading.report(objectElement(xml), cut); });
}

// Goes through float, which holds whole numbers exactly up to 16777216, so positions within
// MAX_POSITION lose nothing on the way.
float MissionLoader::objPosition(const QXmlObject& xml, const char* name, const std::string& expression) {
    return boundedNumber(name, static_cast<float>(getX(expression)), -MAX_POSITION, MAX_POSITION,
                         [&](const std::string& cut) { m_reading.report(objectElement(xml), cut); });
}

bool MissionLoader::readObjAttributes(const QXmlObject& xml, ObjAttributes& a) {
    const std::string* xText = attributeText(xml, "x");
    if (!xText) {
        m_reading.reject("object", "\"" + xml.value + "\" has no \"x\"");
        return false;
    }
    a.x = static_cast<int>(objPosition(xml, "x", *xText));
    if (attributeText(xml, "y")) a.g = -(objNumber(xml, "y", 0, -MAX_POSITION, MAX_POSITION) * m_parts.scale);
    a.z = objNumber(xml, "z", 0, -1000, 1000);
    a.player = attributeText(xml, "player") != nullptr;
    // m_parts.player is set by makePlayer, so the first player in file order wins. False here
    // comes without a rejection, so the load goes on without this object.
    if (a.player && m_parts.player) {
        m_reading.report(objectElement(xml), "a second object with \"player\" (skipped)");
        return false;
    }
    if (const std::string* optional = attributeText(xml, "optional")) {
        const int number = QStringUtil::toInt(*optional);
        // Too high a number ends the load, while 0 or less only makes the target a required one: 2
        // becomes group 1, and 0 becomes -1.
        if (number >= 4) {
            m_reading.reject("object", "\"" + xml.value + "\": \"optional\" " + *optional + " is not 1, 2 or 3");
            return false;
        }
        if (number < 1)
            m_reading.report(objectElement(xml),
                             "\"optional\" " + *optional + " is not 1, 2 or 3 (a target the mission needs)");
        a.group = number >= 1 ? number - 1 : -1;
    }
    if (const std::string* target = attributeText(xml, "targetX")) {
        a.x1 = a.x2 = objPosition(xml, "targetX", *target);
    } else if (const std::string* target1 = attributeText(xml, "targetX1")) {
        a.x1 = objPosition(xml, "targetX1", *target1);
    }
    if (const std::string* target2 = attributeText(xml, "targetX2")) a.x2 = objPosition(xml, "targetX2", *target2);
    a.scale = objNumber(xml, "scale", 1, 0, 100);
    a.hitpoints = objNumber(xml, "hitpoints", 1, 0, 1000);
    a.alpha = objNumber(xml, "alpha", 1, 0, 1);
    // Seconds to ticks: a delay of 2 at 30 ticks a second waits 60.
    a.delayTicks = QMath::toInt(objNumber(xml, "delay", 0, 0, 3600) * static_cast<float>(m_parts.world.fps()));
    a.speed = objNumber(xml, "speed", 1, 0, 100);
    if (const std::string* mission = attributeText(xml, "mission")) {
        a.mission = *mission;
        if (!isObjectiveRole(*mission))
            m_reading.report(objectElement(xml), "unknown role \"" + *mission + "\" (no objective)");
    }
    return true;
}

// Gathers weapons in a and finished objects in attachments, which makeObj links to their parent
// later. False is returned only for a rejection, unlike in readObjAttributes.
bool MissionLoader::readObjChildren(const QXmlObject& xml, ObjAttributes& a, std::vector<Obj*>& attachments,
                                    int depth) {
    bool tooDeep = false;
    for (const QXmlObject& child : xml.objects) {
        if (child.name == "weapon") {
            // The cast of a null pointer is null, so an unknown id is turned down together with a
            // model of another kind.
            if (!dynamic_cast<WeaponModel*>(m_parts.catalog.find(child.value))) {
                m_reading.reject("object", "\"" + xml.value + "\": weapon \"" + child.value + "\" is no weapon model");
                return false;
            }
            a.weapons.push_back(m_parts.catalog.weaponModel(m_parts.world, child.value, m_parts.tint));
        } else if (child.name == "attach") {
            // The outermost object has depth 0, so with a limit of 8 attached objects are read at
            // depths 1 to 7. The flag keeps it to one report for the element.
            if (depth + 1 >= MAX_ATTACH_DEPTH) {
                tooDeep = true;
                continue;
            }
            if (attachments.size() >= ModelFileReader::MAX_PARTS) {
                m_reading.report(objectElement(xml), "more than " + std::to_string(ModelFileReader::MAX_PARTS) +
                                                         " attached parts (the rest dropped)");
                break;
            }
            if (!m_budget.take(LoadBudget::Kind::Objects, m_reading, "attach")) break;
            Obj* attached = readObj(child, depth + 1);
            if (m_reading.rejected()) return false;
            if (attached) attachments.push_back(attached);
        }
    }
    if (tooDeep)
        m_reading.report(objectElement(xml), "attach nested more than " + std::to_string(MAX_ATTACH_DEPTH) +
                                                 " deep (the deeper ones skipped)");
    return true;
}

Obj* MissionLoader::makeObj(Model* objModel, ObjAttributes& a, const std::vector<Obj*>& attachments) {
    if (auto* machine = dynamic_cast<MachineModel*>(objModel)) {
        // Weapons of the file come before those of the model, and load takes its icons from the
        // first two.
        for (WeaponModel* own : getWeaponModels(machine->weaponModels)) a.weapons.push_back(own);
    }
    // An object turns toward its target: at x 500 a "targetX" of 900 gives 1 and one of 200 gives
    // -1. Needed before createObj, which uses it for a plane's speed.
    a.facing = (a.x1 < 0 || a.x2 > static_cast<float>(a.x)) ? 1.0f : -1.0f;

    Obj* obj = nullptr;
    if (a.player) {
        obj = makePlayer(objModel, a);
    } else {
        Enemy* controller = nullptr;
        obj = createObj(objModel, a, controller);
        createChildObjs(obj, controller, a.mission.value_or(""), a.group);
        for (Obj* attached : attachments) {
            const PointF3 q = attached->pos();
            attached->setParent(obj);
            // The position it computed for itself becomes its offset.
            attached->setPos(q);
            m_parts.world.appendObj(attached);
        }
    }
    settleObj(obj, objModel, a);
    // After settleObj, which sets the alpha from the file and would undo the fading of a ":hide"
    // target.
    if (a.mission) applyMission(obj, *a.mission, a.group);
    return obj;
}

Obj* MissionLoader::makePlayer(Model* objModel, const ObjAttributes& a) {
    const float h = objModel->type(Model::ModelTypeFloating) ? objModel->zeroHeight : objModel->baseHeight;
    // The smaller of ground height and 0 is the higher one, as y grows downward: ground at 30
    // counts as 0, ground at -40 lifts the player to -40 before its own height is taken off.
    const PointF3 p(static_cast<float>(a.x),
                    a.g + std::min(m_parts.world.groundHeight(static_cast<float>(a.x)), 0.0f) - h, a.z);
    const float restAngle = objModel->getRestAngle();
    m_parts.camera.m_angle = restAngle;
    m_parts.camera.m_x = static_cast<float>(a.x);
    m_parts.camera.m_y = p.y;
    m_parts.player = AirplaneObj::create(objModel, p, restAngle);
    for (WeaponModel* weapon : a.weapons) {
        if (weapon) m_parts.player->weapons.emplace_back(weapon, m_parts.player);
    }
    m_parts.player->reload(2.0f * static_cast<float>(m_parts.world.fps()));
    // The model's value unchanged: the "hitpoints" factor of the file is applied in setUpAI, which
    // the player does not pass through.
    m_parts.record.maxPlayerHitpoints = objModel->hitpoints;
    return m_parts.player;
}

void MissionLoader::settleObj(Obj* obj, Model* objModel, const ObjAttributes& a) {
    PointF3 placed = obj->pos();
    // Trades the model's baseHeight for the object's own height, read before scale and angle are
    // set: with 20 and 26, y moves from -20 to -26.
    placed.y += objModel->baseHeight - obj->height();
    obj->setPos(placed);
    obj->setDirection(a.facing);
    obj->setAlpha(a.alpha);
    obj->setScale(a.scale);
    // Only a thing on the ground, with no resting tilt of its own, leans with the slope. The
    // direction has to be set by now, since it gives the sign: a ground angle of 5 becomes -5 when
    // facing 1 and 5 when facing -1.
    if (a.g == 0 && !objModel->type(Model::ModelTypeStanding) && objModel->getRestAngle() == 0) {
        obj->setAngle(-(m_parts.world.groundAngle(static_cast<float>(a.x), static_cast<float>(objModel->width())) *
                        obj->direction()));
    }
}

// Chooses the class by the kind of model. controller is assigned only where setUpAI runs, so the
// caller must pass it in as null.
Obj* MissionLoader::createObj(Model* objModel, const ObjAttributes& a, Enemy*& controller) {
    const PointF3 p(static_cast<float>(a.x),
                    a.g + std::min(m_parts.world.groundHeight(static_cast<float>(a.x)), 0.0f) -
                        (objModel->type(Model::ModelTypeFloating) ? objModel->zeroHeight : objModel->baseHeight),
                    a.z);
    if (auto* airplaneModel = dynamic_cast<AirplaneModel*>(objModel)) {
        AirplaneObj* airplane = AirplaneObj::create(objModel, p, 0);
        airplane->m_tyresDown = 0;
        airplane->fuel = -1;
        if (a.g >= 0) {
            // Parked: on its wheels, unarmed and without a pilot.
            airplane->m_tyresDown = 1;
            airplane->setAngle(airplaneModel->getRestAngle());
        } else {
            airplane->speed = PointF3(a.facing * airplaneModel->speed * 20, 0, 0);
            controller = setUpAI(airplane, a);
        }
        return airplane;
    }
    if (dynamic_cast<MachineModel*>(objModel)) {
        auto* machine = static_cast<ShooterObj*>(ShooterObj::create(objModel, p, PointF3(0, 0, 0), 0));
        controller = setUpAI(machine, a);
        return machine;
    }
    if (dynamic_cast<WeaponModel*>(objModel)) return ShotObj::create(objModel, p, PointF3(0, 0, 0), 0, 0);
    if (objModel->hitpoints > 0) return HitObj::create(objModel, p, PointF3(0, 0, 0), 0);
    return Obj::create(objModel, p, 0);
}

Enemy* MissionLoader::setUpAI(ShooterObj* obj, const ObjAttributes& a) {
    obj->appendWeapons(a.weapons);
    obj->reload(100);
    // A factor on the hitpoints it was made with: 1.5 on 40 gives 60. When it is dead after this,
    // it keeps its weapons but gets no controller.
    obj->setHitpoints(a.hitpoints * obj->hitpoints());
    if (obj->isDead()) return nullptr;
    Enemy* controller = m_parts.world.addEnemy(Enemy::create(obj));
    controller->x1 = a.x1;
    controller->x2 = a.x2;
    // settleObj sets this again, but createChildObjs copies the parent's direction before that.
    obj->setDirection(a.facing);
    obj->acc = a.speed;
    controller->waitTicks = a.delayTicks;
    return controller;
}

// Makes the parts listed by the parent's model, and theirs in turn. The depth limit ends the
// recursion even when a model lists itself.
void MissionLoader::createChildObjs(Obj* parent, Enemy* enemy, const std::string& mission, int optional, int depth) {
    if (depth >= ModelFileReader::MAX_PART_DEPTH) return;
    for (const AttachedModel& entry : parent->model()->attachedModels) {
        Model* partModel = m_parts.world.model(entry.name);
        if (!partModel) return;
        Obj* part = nullptr;
        if (auto* machine = dynamic_cast<MachineModel*>(partModel)) {
            auto* shooter =
                static_cast<ShooterObj*>(ShooterObj::create(partModel, entry.pos, PointF3(0, 0, 0), entry.angle));
            shooter->appendWeapons(getWeaponModels(machine->weaponModels));
            Enemy* controller = m_parts.world.addEnemy(Enemy::create(shooter));
            // enemy is the outermost object's controller at each depth, so nested parts take over
            // its bounds and not those of the part that carries them.
            if (enemy) {
                controller->x1 = enemy->x1;
                controller->x2 = enemy->x2;
            }
            shooter->acc = 1;
            // A moving part shares its carrier's role.
            if (machine->speed > 0) applyMission(shooter, mission, optional);
            part = shooter;
        } else if (partModel->hitpoints > 0) {
            part = HitObj::create(partModel, entry.pos, PointF3(0, 0, 0), entry.angle);
        } else {
            part = Obj::create(partModel, entry.pos, entry.angle);
        }
        part->setDirection(parent->direction());
        part->setTargetDirection(parent->targetDirection());
        createChildObjs(part, enemy, mission, optional, depth + 1);
        part->setParent(parent);
        m_parts.world.appendObj(part);
    }
}
