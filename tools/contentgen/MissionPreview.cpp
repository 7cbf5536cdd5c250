/*
 * Draws a mission as one still PNG by replaying its XML into a World and then painting that from
 * back to front. The ground catalogue and the models are read first, since scenes need the tile
 * shapes and objects the base heights. The mission's children are then handled in file order: a
 * scene appends tiles to a single ground row, and an object is placed against the row as it stands
 * at that moment. Object heights are screen offsets from the water line, negative upwards, while a
 * tile's lift grows upwards.
 */
#include "MissionPreview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "Canvas.h"
#include "DataFiles.h"
#include "GroundTiles.h"
#include "Image.h"
#include "PackedImages.h"

namespace fs = std::filesystem;

namespace {

constexpr int VIEW_W = 1280, VIEW_H = 720;
constexpr float SCALE = 2;  // world scale at 1280x720
constexpr int WATER_Y = 560;

struct Block {
    TileShape shape;
    int x = 0;
    float lift = 0;
    std::vector<std::string> tags;
};

struct ModelInfo {
    float baseHeight = 0;  // world pixels; 0: a quarter of the image height
    bool floating = false;
    bool airplane = false;
    std::vector<std::pair<std::string, std::pair<float, float>>> parts;
};

struct Placed {
    std::string id;
    float x = 0, y = 0, z = 0;
    int facing = 1;
};

// Everything gathered before painting. The lift, width and lastKind fields are the running end of
// the ground row and carry over from one scene to the next, so scenes join without a break.
struct World {
    fs::path dir;
    std::map<std::string, TileShape> tiles;
    std::map<std::string, ModelInfo> models;
    std::vector<Block> blocks;
    std::vector<std::string> horizons;
    float lift = 0;
    int width = 0;
    std::string lastKind;
    std::vector<Placed> objects;
};

// Draws the source rows [sy, sy + sh) of an image into a destination rectangle.
void drawSlice(cairo_t* cr, cairo_surface_t* s, double sy, double sw, double sh, double dx, double dy, double dw,
               double dh) {
    // An empty slice is normal for low tiles; going on would divide by zero or give cairo a scale
    // it cannot invert.
    if (sh <= 0 || dh <= 0) return;
    cairo_save(cr);
    // The clip keeps the image's other rows from being painted above and below the slice.
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_set_source_surface(cr, s, 0, -sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Surface row at a fraction of the tile's width, on a straight line from left to right. Rows count
// downwards, so a smaller value is higher ground.
float topY(const TileShape& s, float fraction) { return s.profile ? s.left + (s.right - s.left) * fraction : 0; }

void appendBlock(World& w, const TileShape& shape, const std::string& tag) {
    float elevation = topY(shape, 0) - topY(shape, 1);
    // A block carries the lift of its lower end, so a falling tile lowers it before being placed
    // and a rising one raises it afterwards. With left 40, right 10 and top 40 the elevation is
    // 30: the tile starts level with its neighbour and the next one sits 30 pixels higher.
    if (elevation < 0) w.lift += elevation;
    Block b{shape, w.width, w.lift, {}};
    if (!tag.empty()) b.tags.push_back(tag);
    w.blocks.push_back(b);
    if (elevation > 0) w.lift += elevation;
    w.width += TILE_WIDTH;
}

// Searches from the end, so the latest tile with the tag wins. Only tiles appended so far are
// seen; an unknown tag gives -1.
int tagX(const World& w, const std::string& tag) {
    for (auto b = w.blocks.rbegin(); b != w.blocks.rend(); ++b) {
        if (std::find(b->tags.begin(), b->tags.end(), tag) != b->tags.end()) return b->x;
    }
    return -1;
}

int positionOf(const World& w, const std::string& xs) {
    // The plus sign is sought first, so a tag that contains a hyphen stays whole in
    // "north-base+10".
    size_t cut = xs.find('+');
    if (cut == std::string::npos) cut = xs.find('-');
    if (cut == std::string::npos) cut = xs.size();
    int base = 0;
    if (!xs.empty() && !std::isdigit(static_cast<unsigned char>(xs[0]))) base = tagX(w, xs.substr(0, cut));
    if (cut == xs.size()) return base;
    // A minus stays in the number for atoi to read: "base-50" gives the tag's x minus 100, as
    // offsets are doubled by SCALE.
    std::string n = xs.substr(cut);
    if (n[0] == '+') n = n.substr(1);
    return base + int(std::atoi(n.c_str()) * SCALE);
}

float groundHeight(const World& w, float x) {
    if (w.blocks.empty()) return 0;
    // Positions outside the row take the height at its start.
    if (x < 0 || x >= float(w.width)) x = 0;
    const Block& b = w.blocks[std::min(w.blocks.size() - 1, size_t(x) / TILE_WIDTH)];
    // Water puts its surface 320 pixels down, below the water line; callers clamp the result to 0
    // so that things float on the line instead.
    float base = b.shape.water ? 160 * SCALE : 0;
    float top = b.shape.profile ? b.shape.top : 0;
    // Dividing by 319 makes the tile's last pixel column reach the right-hand height exactly. The
    // rest mirrors where drawBlock puts the surface row.
    return topY(b.shape, (x - float(b.x)) / float(TILE_WIDTH - 1)) + base - top - b.lift;
}

Image imageOf(const World& w, const std::string& name) { return readContentImage(w.dir, name); }

void readModels(World& w) {
    auto xml = readXmlFile(w.dir / "obj/objs.xml");
    if (!xml) return;
    for (const QXmlObject& o : xml->objects) {
        if (o.name != "object") continue;
        ModelInfo m;
        m.baseHeight = floatAttributeOr(o, "baseheight", 0) * SCALE;
        m.floating = attributeOr(o, "type", "").find("float") != std::string::npos;
        m.airplane = o.value.rfind("airplane/", 0) == 0;
        for (const QXmlObject& part : o.objects) {
            if (part.name == "attach")
                m.parts.push_back(
                    {part.value, {floatAttributeOr(part, "x", 0) * SCALE, floatAttributeOr(part, "y", 0) * SCALE}});
        }
        w.models[o.value] = m;
    }
}

// A base height of 0, given or absent, falls back to a quarter of the image: 64 rows give 16.
float baseHeightOf(const World& w, const std::string& id) {
    auto m = w.models.find(id);
    if (m != w.models.end() && m->second.baseHeight != 0) return m->second.baseHeight;
    Image img = imageOf(w, "obj/" + id + ".png");
    return 0.25f * float(img.height);
}

void placeObject(World& w, const QXmlObject& o) {
    float x = float(positionOf(w, attributeOr(o, "x", "0")));
    // The mission counts y upwards in authored pixels, so y="100" becomes -200.
    float g = hasAttribute(o, "y") ? -floatAttributeOr(o, "y", 0) * SCALE : 0;
    // The result is the height of the image's centre, since drawing centres the body on it.
    float y = g + std::min(groundHeight(w, x), 0.0f) - baseHeightOf(w, o.value);
    // A parked aircraft stands on its undercarriage.
    if (o.value.rfind("airplane/", 0) == 0 && g == 0) y -= float(imageOf(w, "obj/" + o.value + ".3.png").height);
    float x1 = hasAttribute(o, "targetX") ? float(positionOf(w, attributeOr(o, "targetX", ""))) : -1;
    float x2 = x1;
    if (!hasAttribute(o, "targetX"))
        x1 = hasAttribute(o, "targetX1") ? float(positionOf(w, attributeOr(o, "targetX1", ""))) : -1;
    if (hasAttribute(o, "targetX2")) x2 = float(positionOf(w, attributeOr(o, "targetX2", "")));
    // Faces right when there is no target or when the far target lies to the right. At x 800,
    // targets at 400 and 900 give 1, while 400 and 600 give -1.
    int facing = (x1 < 0 || x2 > x) ? 1 : -1;
    auto m = w.models.find(o.value);
    if (m != w.models.end()) {
        // Offsets are mirrored with the object, and the slightly smaller z makes the parts paint
        // just before their body, so it covers them.
        for (const auto& [part, offset] : m->second.parts)
            w.objects.push_back({part, x + offset.first * float(facing), y + offset.second,
                                 floatAttributeOr(o, "z", 0) - 0.001f, facing});
    }
    w.objects.push_back({o.value, x, y, floatAttributeOr(o, "z", 0), facing});
}

// Decoration spread evenly with a little jitter: the game's own scatter
// depends on its generator's state, so a still can only suggest it.
void placeArea(World& w, const QXmlObject& area) {
    float x1 = float(positionOf(w, attributeOr(area, "x1", "0"))),
          x2 = float(positionOf(w, attributeOr(area, "x2", "0")));
    std::vector<std::string> ids;
    std::string list = area.value;
    // Splits the list at the bars. At least one id, perhaps empty, always results, so the modulo
    // below never divides by zero.
    for (size_t start = 0; start <= list.size();) {
        size_t bar = list.find('|', start);
        ids.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // One item per 80 world pixels at density 1: an area 1600 wide gets 20. A reversed or very
    // short area gives no items, and the loop that divides by n does not run.
    int n = int(floatAttributeOr(area, "density", 1) * (x2 - x1) / SCALE / 40);
    // The fixed seed makes repeated runs scatter alike; the multiplication wraps at 32 bits by
    // design of such generators.
    uint32_t r = 12345;
    for (int i = 0; i < n; ++i) {
        r = r * 1664525u + 1013904223u;
        // Each item stays within its own n-th of the area. For 1600 pixels from 0, n 20, i 3 and a
        // top byte of 128, x is 1600 * 3.5 / 20 = 280.
        float x = x1 + (x2 - x1) * (float(i) + float(r >> 24) / 256.0f) / float(n);
        const std::string& id = ids[(r >> 8) % ids.size()];
        float y = std::min(groundHeight(w, x), 0.0f) - baseHeightOf(w, id);
        // Depths cycle through -0.6, -0.3, 0, 0.3 and 0.6, so decoration falls both behind and in
        // front of objects at z 0.
        w.objects.push_back({id, x, y, (float(i % 5) - 2) * 0.3f, (r >> 16) % 2 ? 1 : -1});
    }
}

void loadScene(World& w, const std::string& name, const std::string& sceneTag) {
    auto xml = readXmlFile(w.dir / ("scene/" + name + ".xml"));
    if (!xml) return;
    std::string tag = sceneTag;
    for (const QXmlObject& child : xml->objects) {
        if (child.name == "up") w.horizons.push_back("scene/horizon/" + child.value);
        if (child.name == "object") placeObject(w, child);
        if (child.name == "area") placeArea(w, child);
        if (child.name != "ground") continue;
        auto kind = w.tiles.find(child.value);
        if (kind == w.tiles.end()) continue;
        if (!w.lastKind.empty()) {
            // After "sea.png", "grass_up1.png" looks for "sea-grass.png" and puts it between them
            // if the catalogue has it. The check also applies across a scene boundary, because
            // lastKind lives in World.
            auto between = w.tiles.find(tileBaseName(w.lastKind) + "-" + tileBaseName(child.value) + ".png");
            if (between != w.tiles.end()) appendBlock(w, between->second, "");
        }
        w.lastKind = child.value;
        for (int i = 0; i < int(floatAttributeOr(child, "times", 1)); ++i) {
            appendBlock(w, kind->second, tag);
            // The scene's tag marks only its first proper ground tile, not a transition tile
            // before it.
            tag.clear();
            std::string own = attributeOr(child, "tag", "");
            // Every repeat gets the element's own tag, so a later lookup finds the last of them.
            if (!own.empty()) w.blocks.back().tags.push_back(own);
        }
    }
}

void drawSky(cairo_t* cr, const World& w, const std::string& sky) {
    Image img = imageOf(w, "scene/sky/" + sky + ".png");
    if (img.empty()) return;
    double width = VIEW_W * 1.4, height = width * img.height / img.width;
    cairo_surface_t* s = surfaceOf(img);
    // The sky is 1792 pixels wide and starts at -256, which centres it; its lower edge rests on
    // the water line.
    drawSlice(cr, s, 0, img.width, img.height, (VIEW_W - width) / 2, WATER_Y - height, width, height);
    cairo_surface_destroy(s);
}

void drawHorizon(cairo_t* cr, const World& w, float cameraX) {
    // The strip moves at a quarter of the camera's speed: a camera at 800 starts it at -200.
    double x = -std::fmod(cameraX * 0.25, 1e9);
    for (size_t i = 0; x < VIEW_W && !w.horizons.empty(); ++i) {
        Image img = imageOf(w, w.horizons[i % w.horizons.size()]);
        // Stopping here also matters for the loop, as an image without width would never advance
        // x.
        if (img.empty()) return;
        if (x + img.width > 0) {
            cairo_surface_t* s = surfaceOf(img);
            cairo_set_source_surface(cr, s, x, WATER_Y - img.height);
            cairo_paint(cr);
            cairo_surface_destroy(s);
        }
        x += img.width;
    }
}

// The tile with its middle rows stretched down to the water line, as the game draws it.
void drawBlock(cairo_t* cr, const World& w, const Block& b, float screenX) {
    Image img = imageOf(w, "scene/" + b.shape.name);
    if (img.empty()) return;
    cairo_surface_t* s = surfaceOf(img);
    float top = b.shape.profile ? b.shape.top : 0;
    float bottomY = float(img.height) - (b.shape.profile ? b.shape.bottom : 0);
    // Both cuts are clamped so that the slices stay inside the tile's own rows when it is shallow.
    float bottomDrawY = std::max(bottomY - 38, top);
    float topDraw = std::min(top + 32, bottomY);
    float y = WATER_Y;
    drawSlice(cr, s, 0, img.width, topDraw, screenX, y - b.lift - top, img.width + 0.3, topDraw);
    // Rows left between the top slice and the water line. With top 40, lift 60 and topDraw 72, the
    // top slice covers 460 to 532 and the middle is stretched over the remaining 28 rows to 560.
    // The extra 0.3 of width overlaps the next tile, hiding seams at fractional positions.
    float n = std::floor(top + b.lift - topDraw);
    if (n >= 1) drawSlice(cr, s, topDraw, img.width, bottomDrawY - topDraw, screenX, y - n, img.width + 0.3, n);
    drawSlice(cr, s, bottomDrawY, img.width, img.height - bottomDrawY, screenX, y, img.width + 0.3,
              img.height - bottomDrawY);
    cairo_surface_destroy(s);
}

void drawImageAt(cairo_t* cr, const Image& img, double cx, double cy, int facing, double dx = 0, double dy = 0,
                 double sx = 1, double sy = 1) {
    if (img.empty()) return;
    cairo_surface_t* s = surfaceOf(img);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirroring comes before the dx, dy shift, so offsets such as the propeller's follow the nose
    // when the aircraft faces left.
    cairo_scale(cr, facing, 1);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

// An aircraft with a little roll, wheels down on the ground: body, wings, gear, propeller.
void drawAirplane(cairo_t* cr, const World& w, const Placed& p, bool parked) {
    std::string base = "obj/" + p.id;
    Image body = imageOf(w, base + ".png"), wing = imageOf(w, base + ".4.png"), gear = imageOf(w, base + ".3.png");
    Image prop = imageOf(w, base + ".2.png");
    // The wing image stacks two halves, each squashed to f rows: an image 100 high gives halves of
    // 50 rows drawn 24.5 high.
    double bw = body.width, bh = body.height, f = 0.35 * wing.height * 0.7, half = wing.height / 2;
    double wingY = 0.5 * bh * 0.52;
    auto wingHalf = [&](bool upper, double top) {
        if (wing.empty()) return;
        cairo_surface_t* s = surfaceOf(wing);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, p.facing, 1);
        drawSlice(cr, s, upper ? 0 : half, wing.width, half, -bw / 2, top, wing.width, f);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    };
    // The upper half ends at wingY and goes behind the body; the lower half starts there and is
    // painted over it.
    wingHalf(true, wingY - f);
    if (parked) drawImageAt(cr, gear, p.x, p.y, p.facing, -bw / 2, bh / 2);
    drawImageAt(cr, body, p.x, p.y, p.facing, -bw / 2, -bh / 2);
    wingHalf(false, wingY);
    drawImageAt(cr, prop, p.x, p.y, p.facing, bw / 2 - prop.width / 2.0, 0.13 * bh - prop.height / 2.0);
}

}  // namespace

bool writeMissionPreview(const fs::path& out, const fs::path& dir, const std::string& missionFile,
                         const std::string& at) {
    World w;
    w.dir = dir;
    auto catalogue = readXmlFile(dir / "scene/grounds.xml");
    auto mission = readXmlFile(dir / missionFile);
    if (!catalogue || !mission) {
        fprintf(stderr, "%s: cannot read the mission or the ground catalogue\n", missionFile.c_str());
        return false;
    }
    for (const QXmlObject& g : catalogue->objects) {
        if (g.name == "ground") w.tiles[g.value] = tileShapeOf(g);
    }
    readModels(w);
    // Kept as text and resolved after the loop, so that tags from scenes later in the mission
    // count too.
    std::string playerX;
    for (const QXmlObject& child : mission->objects) {
        if (child.name == "scene") loadScene(w, child.value, attributeOr(child, "tag", ""));
        if (child.name == "object") placeObject(w, child);
        if (child.name == "object" && hasAttribute(child, "player")) playerX = attributeOr(child, "x", "0");
    }
    // Puts the chosen position 384 pixels from the left edge, leaving more of the view ahead of
    // it.
    float camera = float(positionOf(w, at.empty() ? playerX : at)) - VIEW_W * 0.3f;
    Canvas canvas(VIEW_W, VIEW_H);
    cairo_t* cr = canvas.cr();
    setColor(cr, 0x1d4f73);
    cairo_paint(cr);
    drawSky(cr, w, attributeOr(*mission, "sky", "day"));
    drawHorizon(cr, w, camera);
    for (const Block& b : w.blocks) {
        float sx = float(b.x) - camera;
        if (sx > -TILE_WIDTH && sx < VIEW_W) drawBlock(cr, w, b, sx);
    }
    // A stable sort keeps objects of equal z in the order they were placed.
    std::stable_sort(w.objects.begin(), w.objects.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
    for (const Placed& p : w.objects) {
        double sx = p.x - camera, sy = WATER_Y + p.y;
        // Here sx is the image's centre, so the margin keeps objects that reach into view from
        // outside.
        if (sx < -300 || sx > VIEW_W + 300) continue;
        auto m = w.models.find(p.id);
        if (m != w.models.end() && m->second.airplane) {
            drawAirplane(cr, w, {p.id, float(sx), float(sy), p.z, p.facing}, true);
            continue;
        }
        Image img = imageOf(w, "obj/" + p.id + ".png");
        drawImageAt(cr, img, sx, sy, p.facing, -img.width / 2.0, -img.height / 2.0);
    }
    return writePng(canvas.image(), out.string());
}
