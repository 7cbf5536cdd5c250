// Checks of the ground catalogue, the sky file and the scene files.
#include <algorithm>
#include <cmath>
#include <set>

#include "DataFiles.h"
#include "Image.h"
#include "PackageCheck.h"
#include "PackedImages.h"

namespace fs = std::filesystem;

namespace {

// Checks the ground catalogue, the sky list and the scene files against the images and models they
// refer to, reporting each finding through the shared CheckContext and carrying on where it can.
// The three entry points pass results along in that context: checkGrounds reads c.models and fills
// c.tiles, checkSkies fills c.skies, and checkScenes looks ids up in c.tiles, c.models and
// c.weapons. So the models must be loaded before the grounds are checked, and the grounds before
// the scenes, or valid names would be reported as unknown.
const char* const GROUNDS = "scene/grounds.xml";
const char* const SKIES = "scene/sky/skies.xml";

// Linear interpolation between the two edge heights: left 100, right 140 and fraction 0.25 give
// row 110. A shape without a profile gives 0.
float profileRow(const TileShape& s, float fraction) { return s.profile ? s.left + (s.right - s.left) * fraction : 0; }

// Scans down from the top. The alpha threshold passes over faint edge pixels, and -1 means the
// column has no pixel above it.
int firstSolidRow(const Image& image, int x) {
    for (int y = 0; y < image.height; ++y) {
        if (image.alpha(x, y) > 100) return y;
    }
    return -1;
}

// The painted surface line must be where the heights say, or neighbours
// that join in numbers would show a step in pixels.
void checkTileImage(CheckContext& c, const TileShape& shape, const std::string& element) {
    std::string image = "scene/" + shape.name;
    if (!c.checkImage(image, GROUNDS, element)) return;
    Image tile = readContentImage(c.dir, image);
    if (!shape.profile) return;
    // Samples one column in from each side. In an image 101 wide these are columns 1 and 99, at
    // fractions 0.01 and 0.99 of the profile.
    for (int x : {1, tile.width - 2}) {
        float expected = profileRow(shape, float(x) / float(tile.width - 1));
        int found = firstSolidRow(tile, x);
        if (std::fabs(float(found) - expected) > 3)
            c.problem(GROUNDS, element,
                      "surface line at column " + std::to_string(x) + " is at row " + std::to_string(found) +
                          ", heights say " + std::to_string(int(expected)));
    }
    // Reached only by shapes with a profile. With top at 60, the image must be at least 130 rows
    // high.
    if (float(tile.height) < shape.top + 70)
        c.problem(GROUNDS, element, "image too short for its margins below the reference row");
}

}  // namespace

void checkGrounds(CheckContext& c) {
    auto xml = readXmlFile(c.dir / GROUNDS);
    if (!xml) {
        c.problem(GROUNDS, "file", "missing");
        return;
    }
    // Filled during the same pass that reads the grounds, so a surface counts only for grounds
    // listed after it.
    std::set<std::string> surfaces;
    for (const QXmlObject& child : xml->objects) {
        if (child.name == "surface") {
            std::string element = "surface " + child.value;
            std::string hit = attributeOr(child, "hit", "");
            if (!hit.empty() && !c.models.count(hit))
                c.problem(GROUNDS, element, "hit model '" + hit + "' not defined");
            std::string fragment = attributeOr(child, "fragment", "");
            if (!fragment.empty() && !c.models.count("fragment/" + fragment))
                c.problem(GROUNDS, element, "fragment 'fragment/" + fragment + "' not defined");
            // Added even when its hit or fragment model is missing, so one bad reference does not
            // make every ground on this surface fail too.
            surfaces.insert(child.value);
        }
        if (child.name != "ground") continue;
        std::string element = "ground " + child.value;
        if (!surfaces.count(attributeOr(child, "surface", ""))) {
            // The game stops reading the catalogue here.
            c.problem(GROUNDS, element, "surface '" + attributeOr(child, "surface", "") + "' not defined before it");
            // Grounds after this one never reach c.tiles, so scenes that use them are reported as
            // well.
            return;
        }
        if (hasAttribute(child, "heights") && numberList(attributeOr(child, "heights", "")).size() < 2)
            c.problem(GROUNDS, element, "heights need at least two numbers");
        if (child.value.find('/') != std::string::npos)
            c.problem(GROUNDS, element, "tile names have no folder: the transition rule joins base names");
        TileShape shape = tileShapeOf(child);
        if (c.tiles.count(shape.name)) c.problem(GROUNDS, element, "defined twice");
        // A repeated name replaces the earlier shape, and the later one still has its image
        // checked.
        c.tiles[shape.name] = shape;
        checkTileImage(c, shape, element);
    }
}

// The widest spread of one channel across image row y.
int rowSpread(const Image& image, int y) {
    int spread = 0;
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (int x = 0; x < image.width; ++x) {
            low = std::min<int>(low, image.at(x, y)[channel]);
            high = std::max<int>(high, image.at(x, y)[channel]);
        }
        spread = std::max(spread, high - low);
    }
    return spread;
}

// Bands scroll at different speeds, so the rows where two of them meet must
// be the same all the way across: a cloud or the sun's glow crossing the
// line would be cut in two, with a step in the colour.
void checkBandLine(CheckContext& c, const Image& picture, const std::string& element, int row) {
    constexpr int REACH = 3, MOST_SPREAD = 2;
    // Covers three rows on each side of the line, clamped to the image: row 200 checks 197 to 202.
    // Only the first uneven row is reported.
    for (int y = std::max(0, row - REACH); y < std::min(picture.height, row + REACH); ++y) {
        const int spread = rowSpread(picture, y);
        if (spread <= MOST_SPREAD) continue;
        c.problem(SKIES, element,
                  "div " + std::to_string(row) + " cuts through a cloud or the sun's glow (row " + std::to_string(y) +
                      " varies by " + std::to_string(spread) + " across the image)");
        return;
    }
}

void checkSkies(CheckContext& c) {
    auto xml = readXmlFile(c.dir / SKIES);
    if (!xml || xml->name != "skies") {
        c.problem(SKIES, "file", xml ? "root element is not skies" : "missing");
        return;
    }
    for (const QXmlObject& sky : xml->objects) {
        if (sky.name != "sky") continue;
        std::string name = attributeOr(sky, "name", "");
        std::string element = "sky " + name;
        if (name.empty()) {
            c.problem(SKIES, "sky", "without a name");
            continue;
        }
        std::string image = "scene/sky/" + name + ".png";
        if (!c.checkImage(image, SKIES, element)) continue;
        Image picture = readContentImage(c.dir, image);
        // Starting at the image height makes the first div fall inside the picture. In an image
        // 600 high, 400 then 250 passes, while 250 then 400 reports the 400.
        int previous = picture.height;
        for (const QXmlObject& div : sky.objects) {
            if (div.name != "div") continue;
            char* end = nullptr;
            long row = std::strtol(div.value.c_str(), &end, 10);
            // The first test catches text with no leading number, the second anything left after
            // it, such as "12px". A rejected value leaves the previous row unchanged.
            if (end == div.value.c_str() || *end) {
                c.problem(SKIES, element, "div '" + div.value + "' is not a row number");
                continue;
            }
            // Bands are listed from the bottom of the image upward.
            if (row <= 0 || row >= previous)
                c.problem(SKIES, element, "div " + div.value + " is not above the band before it");
            else
                checkBandLine(c, picture, element, int(row));
            previous = int(row);
        }
        // Bad div rows do not keep a sky out of the set; only a missing name or a failed image
        // check does.
        c.skies.insert(name);
    }
}

void checkScenes(CheckContext& c) {
    if (!fs::is_directory(c.dir / "scene")) return;
    // Not recursive, so the sky list in its subfolder is not taken for a scene.
    for (const auto& entry : fs::directory_iterator(c.dir / "scene")) {
        if (entry.path().extension() != ".xml" || entry.path().filename() == "grounds.xml") continue;
        std::string file = "scene/" + entry.path().filename().string();
        auto xml = readXmlFile(entry.path());
        if (!xml) continue;
        checkSceneJoins(c, entry.path().stem().string());
        for (const QXmlObject& child : xml->objects) {
            std::string element = child.name + " " + child.value;
            if (child.name == "up") c.checkImage("scene/horizon/" + child.value, file, element);
            if (child.name == "down") c.checkImage("scene/" + child.value, file, element);
            if (child.name == "ground" && !c.tiles.count(child.value)) c.problem(file, element, "unknown tile kind");
            // An object may name a model or a weapon, while the ids of an area below must be
            // models.
            if (child.name == "object" && c.modelKind(child.value).empty() && !c.weapons.count(child.value))
                c.problem(file, element, "unknown model id");
            if (child.name != "area") continue;
            if (!hasAttribute(child, "x1") || !hasAttribute(child, "x2")) c.problem(file, "area", "needs x1 and x2");
            std::string ids = child.value;
            size_t start = 0;
            // The test includes the end of the string so that a trailing bar still yields an empty
            // last id: "a|b|" gives "a", "b" and "", and the empty one is reported. An area with
            // no value is reported the same way.
            while (start <= ids.size()) {
                size_t bar = ids.find('|', start);
                std::string id = ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
                if (id.empty() || !c.models.count(id)) c.problem(file, "area " + ids, "unknown model id '" + id + "'");
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        }
    }
}
