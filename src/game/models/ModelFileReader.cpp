/*
 * Turns the XML files of objects, smokes and weapons into models and puts them in the catalogue.
 * Each element is read into a new model, with its numbers bounded and scaled to world units and
 * ticks, and a faulty element is reported and skipped or corrected while the rest of the file goes
 * on. Debris, smoke and puff models are looked up while reading, so they must be defined earlier.
 * Weapon and part names are only stored then; checkReferences settles them against the catalogue,
 * so it belongs after all the files have been read.
 */
#include "game/models/ModelFileReader.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/geometry/QMath.h"
#include "game/models/AirplaneModel.h"
#include "game/models/ModelCatalog.h"
#include "game/models/WeaponModel.h"
#include "game/sim/TickRate.h"
#include "game/sim/World.h"

namespace {

// nullptr means the attribute is absent, which callers keep apart from an empty or zero value so
// that a model's default can stand.
const std::string* text(const QXmlObject& xml, const char* name) {
    const QXmlAttribute* attribute = xml.attribute(name);
    return attribute ? &attribute->value : nullptr;
}

// What a model file may ask for. Beyond these no model of the game makes
// sense, and the physics, the counts of debris and puffs and the conversions
// to ticks and pixels stay finite and within an int.
struct Limit {
    const char* name;
    float low, high;
};

constexpr Limit LIMITS[] = {
    {"hitpoints", 0, 1e6f},
    {"time", 0, 3600},
    {"delay", 0, 3600},
    {"reload", 0, 3600},
    {"fuel", 0, 36000},
    {"speed", -1000, 1000},
    {"ammo", -1, 100000},
    {"capacity", 0, 100},
    {"scale", 0, 100},
    {"endScale", 0, 100},
    {"blow", 0, 100},
    {"explosion", 0, 100},
    {"weight", 0, 1e6f},
    {"gravity", -100, 100},
    {"damage", 0, 1e6f},
    {"range", 0, 10000},
    {"maxdist", 0, 100000},
    {"accuracy", 0, 100},
    {"acceleration", -0.01f, 0.01f},
    {"airtraction", 0, 1},
    {"alpha", 0, 1},
    {"shootIntensity", 0, 1e30f},
    {"width", 0, 100},
    // Where the wings sit, as a share of the plane's height.
    {"wingsy", 0, 1},
};
// The range for each attribute that LIMITS does not name.
constexpr Limit ANY_NUMBER{"", -100000, 100000};

const Limit& limitOf(const char* name) {
    for (const Limit& limit : LIMITS)
        if (std::string_view(limit.name) == name) return limit;
    return ANY_NUMBER;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// "a b": the two numbers around the first blank; false when there is no blank
// or the value starts with one.
bool pair(const std::string& value, float& first, float& second) {
    // Only the first blank splits. On failure first and second are left untouched, so a caller may
    // pass fields that already hold their defaults.
    size_t blank = value.find(' ');
    if (blank == std::string::npos || blank == 0) return false;
    first = QStringUtil::toFloat(std::string_view(value).substr(0, blank));
    second = QStringUtil::toFloat(std::string_view(value).substr(blank + 1));
    return true;
}

// There are 60 ticks to a second: 0.5 seconds is 30 ticks.
int secondsToTicks(float seconds) { return QMath::toInt(seconds * 60); }

struct TypeWord {
    int flag;
    const char* word;
};

constexpr TypeWord TYPE_WORDS[] = {
    {Model::ModelTypeHide, "hide"},         {Model::ModelTypeNoColor, "nocolor"},
    {Model::ModelTypeNoClipping, "noclip"}, {Model::ModelTypeFloating, "float"},
    {Model::ModelTypeBurning, "burn"},      {Model::ModelTypeReflecting, "reflect"},
    {Model::ModelTypeCollapse, "collapse"}, {Model::ModelTypeDisappearOnKill, "disappear"},
    {Model::ModelTypeStanding, "stand"},    {Model::ModelTypeRolling, "roll"},
    {Model::ModelTypeSwivel, "swivel"},
};

}  // namespace

float ModelFileReader::number(const QXmlObject& xml, const char* name, float otherwise) const {
    const std::string* value = text(xml, name);
    // The fallback is returned as it is, without the bounds.
    if (!value) return otherwise;
    const Limit& limit = limitOf(name);
    return boundedNumber(name, QStringUtil::toFloat(*value), limit.low, limit.high,
                         [&](const std::string& cut) { problem(xml, cut); });
}

void ModelFileReader::problem(const QXmlObject& xml, const std::string& what) const {
    std::string element = xml.name;
    if (!xml.value.empty()) element += " \"" + xml.value + "\"";
    QLog::problem(m_filename, element, what);
}

bool ModelFileReader::readObjectFile(const std::string& filename) {
    auto stream = QFile::open(filename);
    if (!stream) return false;
    // Kept for problem(), which names this file in each report made while it is read.
    m_filename = filename;
    QXmlObject root = QXmlObject::read(*stream);
    for (const QXmlObject& element : root.objects) {
        if (element.name == "object") {
            std::unique_ptr<Model> model = readModel(element);
            if (!model) continue;
            // Copied first, because the model has been moved away by the time the report needs its
            // id.
            std::string id = model->name;
            if (!m_catalog.addModel(std::move(model))) problem(element, "Model already exist: " + id);
        } else if (element.name == "smoke") {
            std::unique_ptr<SmokeModel> smoke = readSmokeModel(element);
            if (!smoke) continue;
            std::string id = smoke->name;
            if (!m_catalog.addSmokeModel(std::move(smoke))) problem(element, "Smoke model already exist: " + id);
        }
    }
    // True means only that the file could be opened; elements that were skipped do not change it.
    return true;
}

bool ModelFileReader::readWeaponFile(const std::string& filename) {
    auto stream = QFile::open(filename);
    if (!stream) return false;
    m_filename = filename;
    QXmlObject root = QXmlObject::read(*stream);
    for (const QXmlObject& element : root.objects) {
        if (element.name != "weapon") continue;
        std::unique_ptr<WeaponModel> weapon = readWeaponModel(element);
        if (!weapon) continue;
        std::string id = weapon->name;
        // Weapons share one id table with the objects, so a weapon cannot take an id an object
        // already has.
        if (!m_catalog.addModel(std::move(weapon))) {
            problem(element, "Model already exist: " + id);
        } else {
            // Counts only the weapons the catalogue accepted.
            ++m_weaponsRead;
        }
    }
    return true;
}

std::unique_ptr<Model> ModelFileReader::readModel(const QXmlObject& xml) {
    const std::string& id = xml.value;
    if (id.empty()) {
        problem(xml, "no id");
        return nullptr;
    }
    int affiliation = Model::ModelTypeStatic;
    // The affiliation must open the type text; the words that follow it are read in setModel.
    if (const std::string* type = text(xml, "type")) {
        if (startsWith(*type, "friend")) {
            affiliation = Model::ModelTypeFriend;
        } else if (startsWith(*type, "enemy")) {
            affiliation = Model::ModelTypeEnemy;
        }
    }
    std::unique_ptr<Model> m;
    // The id decides before the affiliation does, so an airplane with no side is still a machine,
    // while any other model without one is a plain Model that carries no weapons.
    if (startsWith(id, "airplane/")) {
        auto airplane = std::make_unique<AirplaneModel>();
        airplane->wingsY = number(xml, "wingsy", airplane->wingsY);
        // A malformed "propel" leaves the propeller at its default place, 1 and 0.6.
        if (const std::string* propel = text(xml, "propel")) pair(*propel, airplane->propelX, airplane->propelY);
        airplane->capacity = number(xml, "capacity", 1);
        m = std::move(airplane);
    } else if (affiliation == Model::ModelTypeStatic) {
        m = std::make_unique<Model>();
    } else {
        m = std::make_unique<MachineModel>();
    }
    m->name = id;
    m->setType(affiliation, true);
    // This comes before checkPlaneHeight, which judges the base height set here.
    setModel(*m, xml);
    if (const std::string* smoke = text(xml, "smoke")) {
        m->smokeModel = m_world.smokeModel(*smoke);
        // The model is kept without smoke; only the report tells of it.
        if (!m->smokeModel) problem(xml, "smoke \"" + *smoke + "\" is not defined before it or cannot be loaded");
    }
    readMachine(*m, xml);
    readAttachments(*m, xml);
    if (startsWith(id, "airplane/")) checkPlaneHeight(*m, xml);
    return m;
}

void ModelFileReader::readMachine(Model& m, const QXmlObject& xml) {
    // A plain Model has none of these fields, so for it there is nothing to read.
    auto* machine = dynamic_cast<MachineModel*>(&m);
    if (!machine) return;
    const float scale = m_world.scale();
    machine->shootIntensity = number(xml, "shootIntensity", machine->shootIntensity);
    if (text(xml, "fuel")) machine->fuel = secondsToTicks(number(xml, "fuel", 0));
    machine->speed = number(xml, "speed", 0) * scale * FPS_MUL;
    // Other machines may have a negative speed; only airplanes are held to 0.
    if (machine->speed < 0 && startsWith(xml.value, "airplane/")) {
        problem(xml, "\"speed\" " + *text(xml, "speed") + ": an airplane flies forward (cut to 0)");
        machine->speed = 0;
    }
    machine->restAngleValue = number(xml, "restangle", 0) * QMath::DEG2RAD;
    readAimLimits(*machine, xml);
    for (const QXmlObject& child : xml.objects) {
        if (child.name != "weapon") continue;
        bool known = false;
        for (const std::string& weapon : machine->weaponModels) known = known || weapon == child.value;
        // Repeated weapons are dropped and the file's order is kept. Whether each id names a
        // weapon is left to checkReferences.
        if (!known) machine->weaponModels.push_back(child.value);
    }
}

void ModelFileReader::checkPlaneHeight(Model& plane, const QXmlObject& xml) const {
    // A plane stands on the runway by its base height: below zero it would
    // take off from inside the ground.
    if (plane.baseHeight >= 0) return;
    // The attribute is there to be quoted: without it the base height is still 0 and the method
    // has returned.
    problem(xml, "\"baseheight\" " + *text(xml, "baseheight") +
                     ": a plane's height above its wheels is not negative (its image's own is used)");
    // Zero makes Model::load use a quarter of the image's height.
    plane.baseHeight = 0;
}

void ModelFileReader::readAimLimits(MachineModel& machine, const QXmlObject& xml) {
    const std::string* aim = text(xml, "aim");
    if (!aim) return;
    float low = 0, high = 0;
    // One full turn at most, from straight down behind to straight down ahead.
    if (!pair(*aim, low, high) || !(low < high) || low < -180 || high > 360 || high - low > 360) {
        problem(xml, "aim \"" + *aim + "\" is not two angles from low to high within a turn; the gun aims anywhere");
        return;
    }
    machine.aimLow = low * QMath::DEG2RAD;
    machine.aimHigh = high * QMath::DEG2RAD;
}

void ModelFileReader::checkTypeWords(const QXmlObject& xml, const std::string& type) const {
    // Words stand apart by blanks; an affiliation names its targets after colons.
    std::string word;
    // The loop runs one step past the end so that the last word is checked as well. "enemy:air
    // burn" is checked as "enemy", "air" and "burn"; two separators in a row give an empty word,
    // which passes.
    for (size_t i = 0; i <= type.size(); ++i) {
        if (i < type.size() && type[i] != ' ' && type[i] != ':') {
            word += type[i];
            continue;
        }
        const bool known = word.empty() || word == "friend" || word == "enemy" || word == "air" || word == "surface" ||
                           std::any_of(std::begin(TYPE_WORDS), std::end(TYPE_WORDS),
                                       [&](const TypeWord& t) { return word == t.word; });
        if (!known) problem(xml, "type word \"" + word + "\" is unknown (ignored)");
        word.clear();
    }
}

void ModelFileReader::readAttachments(Model& m, const QXmlObject& xml) {
    const float scale = m_world.scale();
    for (const QXmlObject& child : xml.objects) {
        if (child.name != "attach") continue;
        if (m.attachedModels.size() >= MAX_PARTS) {
            problem(xml, "more than " + std::to_string(MAX_PARTS) + " attached parts (the rest dropped)");
            // Stopping here keeps the report to one for each model.
            break;
        }
        // Without both coordinates the part has no place. It is left out and does not count
        // towards MAX_PARTS.
        if (!text(child, "x") || !text(child, "y")) {
            problem(child, "attach needs x and y; skipped");
            continue;
        }
        AttachedModel attached;
        attached.name = child.value;
        // x and y are scaled to world units, z is taken as given.
        attached.pos = PointF3(number(child, "x", 0) * scale, number(child, "y", 0) * scale, number(child, "z", 0));
        attached.angle = number(child, "angle", 0) * QMath::DEG2RAD;
        m.attachedModels.push_back(attached);
    }
}

// Reads what objects and weapons have in common. Fields whose attribute is absent mostly keep the
// defaults of their class, either through the text() check or because the field itself is passed
// as the fallback.
void ModelFileReader::setModel(Model& m, const QXmlObject& xml) {
    const float scale = m_world.scale();
    if (text(xml, "hitpoints")) m.hitpoints = number(xml, "hitpoints", 0);
    if (const std::string* sound = text(xml, "killsound")) m.killSound = *sound;
    if (const std::string* fragment = text(xml, "fragment")) {
        m.fragmentModel = m_world.model("fragment/" + *fragment);
        if (!m.fragmentModel) problem(xml, "fragment \"" + *fragment + "\" is not defined before it or has no image");
    }
    // The file gives gravity as a multiple of the normal 0.15: a value of 2 gives 0.3.
    m.gravity = number(xml, "gravity", 1) * 0.15f;
    if (text(xml, "time")) m.ticks = secondsToTicks(number(xml, "time", 0));
    m.blow = number(xml, "blow", m.blow);
    m.scale = number(xml, "scale", m.scale);
    m.weight = number(xml, "weight", m.weight);
    if (text(xml, "baseheight")) {
        m.baseHeight = number(xml, "baseheight", 0) * scale;
        // Exactly 0 would be replaced by the image default at load.
        if (m.baseHeight == 0) m.baseHeight = 0.001f;
    }
    m.centerY = number(xml, "centerY", m.centerY);
    if (const std::string* type = text(xml, "type")) {
        // What the model shoots at counts only after a colon: "enemy:air:surface" gives 1 | 2 = 3,
        // plain "enemy" gives 0.
        m.shootType = (contains(*type, ":surface") ? Model::ShootTypeSurface : 0) |
                      (contains(*type, ":air") ? Model::ShootTypeAir : 0);
        // Each flag in the table is set or cleared by its word. The affiliation bits are not in
        // the table, so what readModel set stays.
        for (const TypeWord& word : TYPE_WORDS) m.setType(word.flag, contains(*type, word.word));
        checkTypeWords(xml, *type);
    }
    if (const std::string* size = text(xml, "hitsize")) {
        float w = 0, h = 0;
        if (pair(*size, w, h)) {
            if (w < 0 || h < 0) problem(xml, "\"hitsize\" " + *size + ": a negative size (cut to 0)");
            w = std::max(w, 0.0f);
            h = std::max(h, 0.0f);
            // The file gives the full size and the model keeps half of it: "40 20" becomes 20 and
            // 10 times the scale. An unreadable pair leaves hitWidth negative, and Model::load
            // then takes it from the image.
            m.hitWidth = w * scale * 0.5f;
            m.hitHeight = h * scale * 0.5f;
        }
    }
}

std::unique_ptr<SmokeModel> ModelFileReader::readSmokeModel(const QXmlObject& xml) {
    const std::string* puffId = text(xml, "model");
    // Checked together before any lookup, so a smoke lacking one of them gets a single report.
    if (!puffId || !text(xml, "time") || !text(xml, "delay")) {
        problem(xml, "smoke needs model, time and delay; skipped");
        return nullptr;
    }
    if (xml.value.empty()) {
        problem(xml, "no id");
        return nullptr;
    }
    // A smoke is nothing without its puff, so a puff that cannot be had drops the whole smoke,
    // unlike a missing additional smoke below.
    Model* puff = m_world.model(*puffId);
    if (!puff) {
        problem(xml, "puff model \"" + *puffId + "\" is not defined before it or has no image; skipped");
        return nullptr;
    }
    auto smoke = std::make_unique<SmokeModel>(puff, secondsToTicks(number(xml, "time", 0)),
                                              secondsToTicks(number(xml, "delay", 0)));
    smoke->name = xml.value;
    // With neither attribute a puff grows from 1 to 5. "scale" of 2 alone keeps it at 2,
    // "endScale" of 4 alone takes it from 1 to 4, and both together from 2 to 4.
    float start = 1, end = 5;
    if (text(xml, "scale")) start = end = number(xml, "scale", 1);
    if (text(xml, "endScale")) end = number(xml, "endScale", end);
    smoke->setScale(start, end);
    smoke->alpha = number(xml, "alpha", smoke->alpha);
    // The width is given as a multiple of the smoke's size.
    if (text(xml, "width")) smoke->width = number(xml, "width", 0) * smoke->size;
    smoke->angle = number(xml, "angle", smoke->angle);
    if (const std::string* additional = text(xml, "additional")) {
        smoke->additionalSmokeModel = m_world.smokeModel(*additional);
        if (!smoke->additionalSmokeModel)
            problem(xml, "additional smoke \"" + *additional + "\" is not defined before it");
    }
    return smoke;
}

std::unique_ptr<WeaponModel> ModelFileReader::readWeaponModel(const QXmlObject& xml) {
    if (xml.value.empty()) {
        problem(xml, "no id");
        return nullptr;
    }
    auto weapon = std::make_unique<WeaponModel>();
    weapon->name = xml.value;
    // The common fields come first, so that the weapon's own reading has the last word.
    setModel(*weapon, xml);
    readWeaponFields(*weapon, xml);
    return weapon;
}

void ModelFileReader::readWeaponFields(WeaponModel& m, const QXmlObject& xml) {
    const float scale = m_world.scale();
    if (text(xml, "ammo")) m.ammo = QMath::toInt(number(xml, "ammo", 0));
    if (text(xml, "speed")) m.speed = number(xml, "speed", 0) * scale;
    if (text(xml, "reload")) m.reloadTicks = secondsToTicks(number(xml, "reload", 0));
    m.damage = number(xml, "damage", m.damage);
    m.accuracy = number(xml, "accuracy", m.accuracy);
    if (text(xml, "range")) m.range = number(xml, "range", 0) * scale;
    if (text(xml, "maxdist")) m.maxDist = number(xml, "maxdist", 0) * scale;
    m.explosion = number(xml, "explosion", m.explosion);
    m.scale = number(xml, "scale", m.scale);
    m.m_airTraction = number(xml, "airtraction", m.m_airTraction);
    const float a = number(xml, "acceleration", 0) * 60;
    // Compounded per tick, so the world scale is an exponent.
    m.acceleration = std::pow(a + 1, scale) - 1;
    if (const std::string* fire = text(xml, "fire")) {
        m.shootFireModel = m_world.model(*fire);
        // The weapon is kept without its muzzle fire, and likewise below without its smoke or
        // trail.
        if (!m.shootFireModel) problem(xml, "fire \"" + *fire + "\" is not defined or has no image");
    }
    if (const std::string* smoke = text(xml, "shootSmoke")) {
        m.shootSmokeModel = m_world.model(*smoke);
        if (!m.shootSmokeModel) problem(xml, "shootSmoke \"" + *smoke + "\" is not defined or has no image");
    }
    if (const std::string* trail = text(xml, "trailSmoke")) {
        m.trailSmokeModel = m_world.smokeModel(*trail);
        if (!m.trailSmokeModel) problem(xml, "trailSmoke \"" + *trail + "\" is not defined");
    }
    if (const std::string* sound = text(xml, "shootSound")) m.shotSoundName = *sound;
    if (const std::string* sound = text(xml, "hitSound")) m.hitSoundName = *sound;
    if (const std::string* trigger = text(xml, "trigger")) {
        // Any word other than "proximity" means Hit; without the attribute the class's default
        // stays.
        m.trigger = *trigger == "proximity" ? WeaponModel::Trigger::Proximity : WeaponModel::Trigger::Hit;
    }
}

void ModelFileReader::checkReferences(const std::string& filename) const {
    std::vector<std::string> ids;
    for (const auto& entry : m_catalog.m_objModels) ids.push_back(entry.first);
    // The table has no fixed order. Sorting makes the reports, and the choice of which link of a
    // cycle is dropped, the same on every run.
    std::sort(ids.begin(), ids.end());
    auto report = [&](const std::string& id, const std::string& text) {
        QLog::problem(filename, "object \"" + id + "\"", text);
    };
    for (const std::string& id : ids) {
        Model& m = *m_catalog.m_objModels.at(id);
        if (auto* machine = dynamic_cast<MachineModel*>(&m)) {
            // Kept: a machine leaves such a weapon out when it is armed.
            for (const std::string& weapon : machine->weaponModels) {
                if (!dynamic_cast<WeaponModel*>(m_catalog.find(weapon)))
                    report(id, "weapon \"" + weapon + "\" is no weapon model (left out)");
            }
        }
        // The game stops making parts at the first unknown one.
        auto& parts = m.attachedModels;
        for (size_t i = 0; i < parts.size(); ++i) {
            if (m_catalog.find(parts[i].name)) continue;
            report(id, "attach \"" + parts[i].name + "\" is not defined (it and the parts after it dropped)");
            // With parts a, b and c where b is unknown, only a remains; the shortened list also
            // ends the loop.
            parts.resize(i);
        }
    }
    // Has to follow the loop above: the walk looks up each part and relies on finding it.
    breakCycles(ids, report);
}

void ModelFileReader::breakCycles(const std::vector<std::string>& ids,
                                  const std::function<void(const std::string&, const std::string&)>& report) const {
    // Depth-first over the parts, without recursion: a part that leads back
    // to a model still being walked closes a cycle and is dropped, and the
    // depth of the parts below each model is counted on the way back.
    enum class Walk { New, Open, Done };
    std::unordered_map<const Model*, Walk> walk;
    std::unordered_map<const Model*, int> depth;
    struct Frame {
        Model* model;
        // Index of the part to visit next, so the walk can resume a model after finishing one of
        // its parts.
        size_t next;
    };
    for (const std::string& root : ids) {
        Model* first = m_catalog.find(root);
        // A model not seen before gets a fresh entry, which starts as New, the enumerator with
        // value 0. One already Done was reached as a part of an earlier root.
        if (walk[first] != Walk::New) continue;
        walk[first] = Walk::Open;
        std::vector<Frame> stack{{first, 0}};
        while (!stack.empty()) {
            Model* m = stack.back().model;
            auto& parts = m->attachedModels;
            const size_t next = stack.back().next;
            if (next < parts.size()) {
                Model* part = m_catalog.find(parts[next].name);
                // For a model A with part B that has part A again, A is still Open when B is
                // walked, so B loses its part and A keeps B.
                if (walk[part] == Walk::Open) {
                    report(m->name, "attach \"" + parts[next].name + "\" leads back to \"" + m->name + "\" (dropped)");
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(next));
                    // The index is not moved on, because after the erase it points at the part
                    // that followed.
                    continue;
                }
                // Advanced before the push, since afterwards stack.back() is the part's own frame.
                ++stack.back().next;
                if (walk[part] == Walk::New) {
                    walk[part] = Walk::Open;
                    stack.push_back({part, 0});
                }
                continue;
            }
            // Every part left is Done by now, so its depth is final. In a chain where A holds B
            // and B holds C, C gets 0, B gets 1 and A gets 2.
            int below = 0;
            for (const AttachedModel& entry : parts) below = std::max(below, depth[m_catalog.find(entry.name)] + 1);
            depth[m] = below;
            walk[m] = Walk::Done;
            stack.pop_back();
        }
    }
    for (const std::string& id : ids) {
        // Only reported: unlike a cycle, deep nesting leaves the part lists as they are.
        if (depth[m_catalog.find(id)] > MAX_PART_DEPTH)
            report(id,
                   "parts nested more than " + std::to_string(MAX_PART_DEPTH) + " deep (the deeper ones are not made)");
    }
}
