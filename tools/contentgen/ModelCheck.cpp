// Checks of the object and weapon model files and the images they name.
#include <algorithm>
#include <set>

#include "DataFiles.h"
#include "Image.h"
#include "PackageCheck.h"
#include "PackedImages.h"

namespace {

const char* const OBJS = "obj/objs.xml";
const char* const WEAPONS = "obj/weapon.xml";

// Ids the game asks for by name.
const char* const REQUIRED_MODELS[] = {"blow",  "dust",      "pressure",   "burn",          "explosion",
                                       "smoke", "air_trail", "water_wave", "water_bubbles", "airplane/hellcat"};
const char* const REQUIRED_WEAPONS[] = {"torpedo", "grenade", "artillery_shell"};

// Index 0 is the bare name: "blow" gives "obj/blow.png", and index 3 gives "obj/blow.3.png".
std::string imageName(const std::string& id, int index) {
    std::string name = "obj/" + id;
    if (index != 0) {
        name += '.';
        name += std::to_string(index);
    }
    return name + ".png";
}

// Images 0, 1, 2, ... up to the first missing index, as the game loads them.
std::vector<int> imageIndices(CheckContext& c, const std::string& id) {
    std::vector<int> found;
    // Stops at the first gap, so the result is always 0 to n-1 and its size alone tells which
    // indices exist. An image behind a gap is not seen.
    for (int i = 0; c.exists(imageName(id, i)); ++i) found.push_back(i);
    return found;
}

// Reports a missing first image once and stops there, since without it no further index was looked
// for.
void checkModelImages(CheckContext& c, const std::string& id, bool airplane, const std::string& element) {
    std::vector<int> indices = imageIndices(c, id);
    if (indices.empty()) {
        c.problem(OBJS, element, "missing image " + imageName(id, 0));
        return;
    }
    for (int i : indices) c.checkImage(imageName(id, i), OBJS, element);
    if (!airplane) return;
    // Wings from above and below are required, and parked aircraft stand on
    // their undercarriage.
    int count = int(indices.size());
    for (int required : {3, 4, 5}) {
        // With images 0 to 3 the count is 4, so 4 and 5 are reported. If only 4 is absent, 5 is
        // reported as well, because it lies behind the gap.
        if (required >= count) c.problem(OBJS, element, "airplane lacks image " + imageName(id, required));
    }
    // Only a count above 5 guarantees that both wing images exist to be read.
    if (count > 5) {
        Image below = readContentImage(c.dir, imageName(id, 5));
        Image above = readContentImage(c.dir, imageName(id, 4));
        if (below.height % 2 || above.height % 2)
            c.problem(OBJS, element, "wing images hold two halves: their heights must be even");
    }
}

// Smokes and objects are checked in file order against what is already registered, so a reference
// to a later element is a problem even if that element exists.
void checkSmoke(CheckContext& c, const QXmlObject& smoke) {
    std::string element = "smoke " + smoke.value;
    std::string model = attributeOr(smoke, "model", "");
    if (model.empty() || !c.models.count(model))
        c.problem(OBJS, element, "puff model '" + model + "' not defined before it");
    for (const char* required : {"time", "delay"}) {
        if (!hasAttribute(smoke, required)) c.problem(OBJS, element, std::string("missing attribute ") + required);
    }
    std::string additional = attributeOr(smoke, "additional", "");
    if (!additional.empty() && !c.smokes.count(additional))
        c.problem(OBJS, element, "additional smoke '" + additional + "' not defined before it");
    // Registered last, so a smoke that names itself as its additional smoke is reported, and
    // registered despite any problems, so that later references to it do not raise further ones.
    c.smokes.insert(smoke.value);
}

void checkObject(CheckContext& c, const QXmlObject& object) {
    const std::string& id = object.value;
    std::string element = "object " + id;
    // The first definition stands; a repeat is reported and adds neither weapons nor scale to the
    // context.
    if (c.models.count(id)) {
        c.problem(OBJS, element, "defined twice");
        return;
    }
    std::string type = attributeOr(object, "type", "");
    bool airplane = id.rfind("airplane/", 0) == 0;
    // Only the start of the type counts, so text may follow "friend" or "enemy".
    bool machine = type.rfind("friend", 0) == 0 || type.rfind("enemy", 0) == 0;
    std::string fragment = attributeOr(object, "fragment", "");
    if (!fragment.empty() && !c.models.count("fragment/" + fragment))
        c.problem(OBJS, element, "fragment 'fragment/" + fragment + "' not defined before it");
    std::string smoke = attributeOr(object, "smoke", "");
    if (!smoke.empty() && !c.smokes.count(smoke))
        c.problem(OBJS, element, "smoke '" + smoke + "' not defined before it");
    float scale = floatAttributeOr(object, "scale", 1);
    if (scale < 0.5f) c.problem(OBJS, element, "scale below 0.5: its images are more than twice the size drawn");
    for (const QXmlObject& child : object.objects) {
        // Weapon names are only collected here, because the weapon file is read later;
        // checkWeapons compares them.
        if (child.name == "weapon") c.modelWeapons[id].push_back(child.value);
        if (child.name == "attach" && (!hasAttribute(child, "x") || !hasAttribute(child, "y")))
            c.problem(OBJS, element, "attach " + child.value + " needs x and y");
    }
    checkModelImages(c, id, airplane, element);
    // An aircraft keeps its kind even if its type also marks it as friend or enemy. Like smokes,
    // the object is registered whatever was found wrong with it.
    c.models[id] = airplane ? "airplane" : machine ? "machine" : "plain";
    if (type.rfind("friend", 0) == 0) c.friends.insert(id);
    c.modelScales[id] = scale;
}

}  // namespace

// Must run before checkWeapons, which relies on the models, smokes, friends and weapon lists
// gathered here.
void checkModels(CheckContext& c) {
    auto xml = readXmlFile(c.dir / OBJS);
    if (!xml) {
        c.problem(OBJS, "file", "missing");
        return;
    }
    // A single pass over both element kinds keeps the file's order, on which the "not defined
    // before it" checks depend.
    for (const QXmlObject& child : xml->objects) {
        if (child.name == "object") checkObject(c, child);
        if (child.name == "smoke") checkSmoke(c, child);
    }
    // Attached parts are looked up when objects are created, so any id will do.
    for (const QXmlObject& child : xml->objects) {
        // Needs its own pass after all objects are registered, since a part may be defined further
        // down than the object that carries it.
        for (const QXmlObject& part : child.objects) {
            if (part.name == "attach" && !c.models.count(part.value))
                c.problem(OBJS, "object " + child.value, "attached model '" + part.value + "' not defined");
        }
    }
    // Destroyed images of collapsing kinds are built with this mask.
    bool collapsing = std::any_of(xml->objects.begin(), xml->objects.end(), [](const QXmlObject& o) {
        // The word may stand anywhere in the type, unlike the friend and enemy prefixes.
        return o.name == "object" && attributeOr(o, "type", "").find("collapse") != std::string::npos;
    });
    if (collapsing) c.checkImage("obj/destroy_mask.png", OBJS, "collapse");
    for (const char* id : REQUIRED_MODELS) {
        if (!c.models.count(id)) c.problem(OBJS, std::string("object ") + id, "required by the game, not defined");
    }
}

void checkWeapons(CheckContext& c) {
    auto xml = readXmlFile(c.dir / WEAPONS);
    // Without the file, this one problem is reported and the checks that need weapon ids are
    // skipped, instead of every reference being reported as unknown.
    if (!xml) {
        c.problem(WEAPONS, "file", "missing");
        return;
    }
    for (const QXmlObject& weapon : xml->objects) {
        if (weapon.name != "weapon") continue;
        std::string element = "weapon " + weapon.value;
        // Weapons and object models share one set of ids, so a weapon may not reuse an object's
        // name either.
        if (c.models.count(weapon.value) || c.weapons.count(weapon.value))
            c.problem(WEAPONS, element, "id already used");
        // Both attributes are optional; an empty one is skipped, while a given one must name a
        // model from the object file.
        for (const char* modelAttribute : {"fire", "shootSmoke"}) {
            std::string id = attributeOr(weapon, modelAttribute, "");
            if (!id.empty() && !c.models.count(id))
                c.problem(WEAPONS, element, std::string(modelAttribute) + " model '" + id + "' not defined");
        }
        std::string trail = attributeOr(weapon, "trailSmoke", "");
        if (!trail.empty() && !c.smokes.count(trail))
            c.problem(WEAPONS, element, "trail smoke '" + trail + "' not defined");
        if (!c.exists(imageName(weapon.value, 0)))
            c.problem(WEAPONS, element, "missing image " + imageName(weapon.value, 0));
        else
            c.checkImage(imageName(weapon.value, 0), WEAPONS, element);
        // Added after the duplicate check, which would otherwise find the weapon itself.
        c.weapons.insert(weapon.value);
    }
    for (const char* id : REQUIRED_WEAPONS) {
        if (!c.weapons.count(id)) c.problem(WEAPONS, std::string("weapon ") + id, "required by the game, not defined");
    }
    // One weapon with the prefix is enough; its full id is left open, so it cannot be listed among
    // the required ones.
    bool para =
        std::any_of(c.weapons.begin(), c.weapons.end(), [](const std::string& w) { return w.rfind("para", 0) == 0; });
    if (!para) c.problem(WEAPONS, "weapon para...", "no weapon whose id begins with \"para\"");
    // Runs after the whole weapon file is read, so the order of weapons there does not matter to
    // the objects that use them.
    for (const auto& [model, list] : c.modelWeapons) {
        for (const std::string& w : list) {
            if (!c.weapons.count(w)) c.problem(OBJS, "object " + model, "weapon '" + w + "' is no weapon model");
        }
        // A friendly aircraft may be the player's: its buttons show the icons
        // of its first two weapons.
        if (c.modelKind(model) != "airplane" || !c.friends.count(model)) continue;
        // An aircraft with one weapon needs one icon and one with none needs none; a first weapon
        // "torpedo" asks for "menu/w_torpedo.png".
        for (size_t i = 0; i < list.size() && i < 2; ++i)
            c.checkImage("menu/w_" + list[i] + ".png", OBJS, "object " + model);
    }
}
