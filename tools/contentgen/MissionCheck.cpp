// Checks of the campaign and mission files, with a walk over the terrain
// each mission builds, so that every pair of neighbouring tiles is seen.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <set>

#include "DataFiles.h"
#include "PackageCheck.h"
#include "framework/data/PositionExpression.h"

namespace fs = std::filesystem;

namespace {

// The terrain row as the game builds it, in authored pixels.
struct TerrainWalk {
    // Height climbed so far, positive upward, whereas rows and world y grow downward.
    float lift = 0;
    bool any = false;
    float lastRight = 0;  // world y of the surface at the right edge so far
    std::string previous;
    std::string lastKind;  // the kind appended last by a ground element: transitions follow it
    std::set<std::string> tags;
    // A tile is appended with no tags; walkScene adds them to the last entry afterwards.
    std::vector<std::pair<float, std::set<std::string>>> blocks;  // left edge and tags, in order
    // Right end of the terrain laid so far, TILE_WIDTH for each block; the next tile starts here.
    float width = 0;
    bool baseScene = false;
    std::string mission;
    bool knownLevel = true;  // false for a scene seen alone: only its own joins count
};

// Surface row at a fraction of the tile's width, 0 for the left edge and 1 for the right. A tile
// without heights is flat at row 0.
float edgeRow(const TileShape& s, float fraction) { return s.profile ? s.left + (s.right - s.left) * fraction : 0; }

// Lays one tile at the right end of the walk and reports a step at the seam or water off sea
// level. The walk is updated even after a problem, so the rest of the terrain is still checked.
void appendTile(CheckContext& c, TerrainWalk& walk, const TileShape& tile, const std::string& sceneFile,
                const std::string& element) {
    // Whether tiles join depends on the scenes before, so the mission is named too.
    std::string file = walk.mission.empty() ? sceneFile : sceneFile + " (in " + walk.mission + ")";
    float top = tile.profile ? tile.top : 0;
    float elevation = edgeRow(tile, 0) - edgeRow(tile, 1);
    // A tile hangs from the lower of its two ends, so a descent is taken off before blockLift is
    // read and a climb is added after. Take left 40, right 0, top 40 at lift 0: blockLift is 0,
    // the edges lie at y 0 and -40, and lift becomes 40. A flat tile that follows then starts at
    // -40 and joins.
    if (elevation < 0) walk.lift += elevation;
    float blockLift = walk.lift;
    if (elevation > 0) walk.lift += elevation;
    float leftY = edgeRow(tile, 0) - top - blockLift;
    float rightY = edgeRow(tile, 1) - top - blockLift;
    if (walk.any && std::fabs(leftY - walk.lastRight) > 1) {
        c.problem(file, element,
                  tile.name + " does not join " + walk.previous + ": a step of " +
                      std::to_string(int(std::lround(leftY - walk.lastRight))) + " px");
    }
    // A scene seen alone that opens with water fixes its own level: the walk starts at lift 0, so
    // that is the sea from here on.
    if (!walk.any && tile.water) walk.knownLevel = true;
    if (walk.knownLevel && tile.water && std::fabs(blockLift) > 0.5f)
        c.problem(file, element,
                  tile.name + " is water but lies " + std::to_string(int(blockLift)) + " px above the sea");
    walk.any = true;
    walk.lastRight = rightY;
    walk.blocks.push_back({walk.width, {}});
    walk.width += TILE_WIDTH;
    walk.previous = tile.name;
}

// A position written with a tag must find the tag in the terrain laid so far,
// and land on that terrain: the game measures anything beyond it at x = 0.
void checkPosition(CheckContext& c, const TerrainWalk& walk, const std::string& xs, const std::string& file,
                   const std::string& element) {
    // Optional attributes arrive as an empty string when absent, and there is nothing to check.
    if (xs.empty()) return;
    const PositionExpression p = PositionExpression::parse(xs);
    float base = 0;
    if (p.tagged) {
        const std::string& tag = p.tag;
        // A tag in this set is also on at least one block, as walkScene adds it to both, so the
        // search below finds its block.
        if (!walk.tags.count(tag)) {
            c.problem(file, element, "position '" + xs + "' names tag '" + tag + "' not laid before it");
            return;
        }
        // The right-most block with the tag, as the game looks it up.
        for (auto b = walk.blocks.rbegin(); b != walk.blocks.rend(); ++b) {
            if (b->second.count(tag)) {
                base = b->first;
                break;
            }
        }
    }
    // Offsets are reference pixels; the walk counts authored ones, twice as many.
    float x = base + 2 * static_cast<float>(p.offset);
    // With a tagged block starting at 640, an offset of 50 gives 640 + 100 = 740. Three tiles
    // accept 0 up to but not including 960; before the first tile no position is valid.
    if (x < 0 || x >= walk.width)
        c.problem(file, element, "position '" + xs + "' lies outside the terrain laid before it");
}

void checkScenePosition(CheckContext& c, const TerrainWalk& walk, const QXmlObject& object, const std::string& file) {
    for (const char* position : {"x", "targetX", "targetX1", "targetX2"})
        checkPosition(c, walk, attributeOr(object, position, ""), file, object.name + " " + object.value);
}

// Adds one scene to the walk in document order, which matters: an object or area is checked only
// against the ground above it and the scenes before. The walk carries over from scene to scene, so
// joins across their borders are checked too.
void walkScene(CheckContext& c, TerrainWalk& walk, const std::string& scene, const std::string& sceneTag,
               const std::string& missionFile) {
    std::string file = "scene/" + scene + ".xml";
    auto xml = readXmlFile(c.dir / file);
    if (!xml) {
        c.problem(missionFile, "scene " + scene, "missing scene file " + file);
        return;
    }
    // The scene's tag belongs to the first ground tile really laid, so it is held until then and
    // cleared after one use.
    std::string pendingTag = sceneTag;
    for (const QXmlObject& ground : xml->objects) {
        if (ground.name == "object") checkScenePosition(c, walk, ground, file);
        if (ground.name == "area") {
            for (const char* end : {"x1", "x2"})
                checkPosition(c, walk, attributeOr(ground, end, ""), file, "area " + ground.value);
        }
        if (ground.name != "ground") continue;
        auto kind = c.tiles.find(ground.value);
        if (kind == c.tiles.end()) continue;  // reported with the scene itself
        if (!walk.lastKind.empty()) {
            // After "sea.png", a "sand_up1.png" looks for "sea-sand.png". If the catalogue has it,
            // it is laid in between as a block of its own, without tags, and lastKind does not
            // change to it.
            std::string transition = tileBaseName(walk.lastKind) + "-" + tileBaseName(ground.value) + ".png";
            auto between = c.tiles.find(transition);
            if (between != c.tiles.end()) appendTile(c, walk, between->second, file, "ground " + ground.value);
        }
        walk.lastKind = ground.value;
        int times = int(floatAttributeOr(ground, "times", 1));
        std::string tag = attributeOr(ground, "tag", "");
        for (int i = 0; i < times; ++i) {
            appendTile(c, walk, kind->second, file, "ground " + ground.value);
            // The ground's own tag goes on every repetition, the scene's only on the first tile.
            for (const std::string& t : {pendingTag, tag}) {
                if (t.empty()) continue;
                walk.tags.insert(t);
                walk.blocks.back().second.insert(t);
            }
            pendingTag.clear();
        }
    }
}

// Gathered over all objects of a mission, attached ones included, and judged once the walk is
// done.
struct MissionState {
    int players = 0;
    std::vector<std::string> playerWeapons;
};

// Checks one object and, through recursion, those attached to it, which must meet the same rules,
// including having x. Positions are measured on the terrain laid when the object is reached.
void checkObject(CheckContext& c, const TerrainWalk& walk, MissionState& state, const QXmlObject& object,
                 const std::string& file) {
    std::string element = object.name + " " + object.value;
    std::string kind = c.modelKind(object.value);
    if (kind.empty() && !c.weapons.count(object.value)) c.problem(file, element, "unknown model id");
    if (!hasAttribute(object, "x")) c.problem(file, element, "needs x");
    checkScenePosition(c, walk, object, file);
    int optional = int(floatAttributeOr(object, "optional", 0));
    if (optional > 3) c.problem(file, element, "optional group above 3");
    float scale = floatAttributeOr(object, "scale", 1);
    auto modelScale = c.modelScales.find(object.value);
    // The two scales multiply: 0.8 on the object and 0.6 on the model give 0.48, which is
    // reported. Ids without an entry in modelScales are skipped.
    if (modelScale != c.modelScales.end() && scale * modelScale->second < 0.5f)
        c.problem(file, element, "drawn at less than half its image size");
    std::vector<std::string> weapons;
    for (const QXmlObject& child : object.objects) {
        if (child.name == "weapon") {
            if (!c.weapons.count(child.value))
                c.problem(file, element, "weapon '" + child.value + "' is no weapon model");
            weapons.push_back(child.value);
        }
        if (child.name == "attach") checkObject(c, walk, state, child, file);
    }
    if (!hasAttribute(object, "player")) return;
    ++state.players;
    if (kind != "airplane") c.problem(file, element, "the player's model is not an airplane/ model");
    // The object's own weapons come first and the model's follow; checkMission looks only at the
    // first two, so this order decides which.
    for (const std::string& w : c.modelWeapons[object.value]) weapons.push_back(w);
    state.playerWeapons = weapons;
}

// Walks the mission's children in file order, laying scenes and checking objects as they come,
// then tests what only the whole mission can show: the base, the single player and the weapon
// images.
void checkMission(CheckContext& c, const std::string& file) {
    auto xml = readXmlFile(c.dir / file);
    if (!xml || xml->name != "mission") {
        c.problem(file, "file", xml ? "root element is not mission" : "missing");
        return;
    }
    std::string sky = attributeOr(*xml, "sky", "");
    // The sky is looked up without its extension, "evening.png" as "evening". A name without a
    // dot, or with its only dot in front, is used whole.
    if (sky.empty())
        c.problem(file, "mission", "needs a sky");
    else if (!c.skies.count(sky.substr(0, sky.rfind('.') == 0 ? std::string::npos : sky.rfind('.'))))
        c.problem(file, "mission", "sky '" + sky + "' is not in the sky file");
    TerrainWalk walk;
    walk.mission = file;
    MissionState state;
    for (const QXmlObject& child : xml->objects) {
        if (child.name == "scene") {
            std::string tag = attributeOr(child, "tag", "");
            // Matches the start of the tag, so "base" and "base_end" both count here; tags on
            // ground elements need the pair, tested below.
            if (tag.rfind("base", 0) == 0) walk.baseScene = true;
            walkScene(c, walk, child.value, tag, file);
        }
        if (child.name == "object") checkObject(c, walk, state, child, file);
    }
    if (!walk.baseScene && !(walk.tags.count("base") && walk.tags.count("base_end")))
        c.problem(file, "mission", "no base area (a scene tagged base..., or ground tags base and base_end)");
    if (state.players != 1)
        c.problem(file, "mission", "needs exactly one player object, has " + std::to_string(state.players));
    for (size_t i = 0; i < state.playerWeapons.size() && i < 2; ++i)
        c.checkImage("menu/w_" + state.playerWeapons[i] + ".png", file, "player weapon " + state.playerWeapons[i]);
}

// Takes a campaign number from 0, while file names count from 1: for campaign 1, the third mission
// of the first page is mission/1/2-1-3.xml. A campaign without its own file is passed over
// silently.
void checkCampaign(CheckContext& c, int campaign) {
    std::string folder = "mission/" + std::to_string(campaign) + "/";
    std::string file = folder + std::to_string(campaign + 1) + ".xml";
    auto xml = readXmlFile(c.dir / file);
    if (!xml) return;
    // Pages and missions are numbered by their place among elements of the same name, so other
    // elements in between do not shift the count.
    int page = 0;
    for (const QXmlObject& child : xml->objects) {
        if (child.name != "page") continue;
        int mission = 0;
        for (const QXmlObject& m : child.objects) {
            if (m.name != "mission") continue;
            std::string missionFile = folder + std::to_string(campaign + 1) + "-" + std::to_string(page + 1) + "-" +
                                      std::to_string(mission + 1) + ".xml";
            if (!c.exists(missionFile)) c.problem(file, "page " + std::to_string(page + 1), "missing " + missionFile);
            ++mission;
        }
        ++page;
    }
}

}  // namespace

// Walks a single scene from an empty terrain, with no mission name to add to the messages. Its
// positions are checked as well, against its own tiles alone.
void checkSceneJoins(CheckContext& c, const std::string& scene) {
    TerrainWalk walk;
    // A scene that begins on land may follow any land: its level is unknown,
    // but its tiles must still join one another.
    walk.knownLevel = false;
    walkScene(c, walk, scene, "", "scene/" + scene + ".xml");
}

void checkMissions(CheckContext& c) {
    if (!fs::is_directory(c.dir / "mission")) return;
    // The whole name must match, so "1-2-3.xml" is taken as a mission and a campaign file such as
    // "1.xml" is not.
    static const std::regex missionName(R"(\d+-\d+-\d+\.xml)");
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(c.dir / "mission")) {
        std::string name = entry.path().filename().string();
        if (std::regex_match(name, missionName)) files.push_back(fs::relative(entry.path(), c.dir).string());
    }
    // Directory iteration has no fixed order; sorting keeps the order of the reports stable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) checkMission(c, file);
    for (int campaign = 0; campaign < 3; ++campaign) checkCampaign(c, campaign);
}
