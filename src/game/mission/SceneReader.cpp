/*
 * Reads one scene file and adds its elements, in file order, to the world being loaded. loadScene
 * swaps in a problem report for the scene and calls readScene, which hands ground tiles to
 * appendGround and decoration areas to scatterDecoration. Order matters: tiles extend one row from
 * left to right, and each area draws from a shared number generator, so an extra or missing draw
 * would move the decoration placed after it. Limits on objects, areas and ground blocks skip the
 * surplus with a report, while a missing image or unknown tile rejects the scene.
 */
#include "game/mission/MissionLoader.h"

#include <algorithm>
#include <utility>

#include "framework/core/QContext.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlDocuments.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "framework/data/Stream.h"
#include "framework/geometry/QMath.h"
#include "game/mission/MissionWorld.h"
#include "game/models/Model.h"
#include "game/objects/Obj.h"
#include "game/terrain/GroundBlock.h"
#include "game/terrain/GroundCatalogue.h"
#include "game/terrain/GroundPixmap.h"
#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/Sky.h"
#include "game/terrain/SurfaceStrip.h"
#include "game/terrain/Terrain.h"

// Scene files: each appends ground to the terrain row, images to the far and
// near strips, objects, and decoration scattered by the world's deterministic
// generator, so that a mission always looks the same.

namespace {

std::vector<std::string> splitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        // On the last piece bar is npos, and substr cuts the oversized length to the end of the
        // text. Blank pieces are dropped, so "a | |b" gives "a" and "b".
        std::string id(QStringUtil::trim(std::string_view(text).substr(start, bar - start)));
        if (!id.empty()) ids.push_back(std::move(id));
        if (bar == std::string::npos) return ids;
        start = bar + 1;
    }
}

}  // namespace

bool MissionLoader::loadScene(const std::string& filename, const std::string& sceneTag) {
    // The scene reports under its own name; the mission that names it goes on
    // under its own once the scene is read.
    QFileProblems mission = std::exchange(m_reading, QFileProblems(filename));
    // The rejection has to be looked at before the next line puts the mission's own report back in
    // m_reading.
    const bool loaded = readScene(filename, sceneTag) && !m_reading.rejected();
    m_reading = std::move(mission);
    return loaded;
}

bool MissionLoader::readScene(const std::string& filename, const std::string& sceneTag) {
    const std::shared_ptr<const QXmlObject> document = QXmlDocuments::read(filename);
    if (!document) {
        m_reading.reject("scene", "file missing");
        return false;
    }
    {
        const Color sky = m_parts.sky ? m_parts.sky->getColor() : Color::white();
        // Halfway from the sky colour to white: a red of 0.4 becomes 0.7. With no sky it stays
        // white.
        m_parts.tint = Color(sky.r + (1 - sky.r) * 0.5f, sky.g + (1 - sky.g) * 0.5f, sky.b + (1 - sky.b) * 0.5f,
                             sky.a + (1 - sky.a) * 0.5f);
        const QXmlObject& root = *document;
        // An empty scene tag counts as used already, so no block is given it.
        bool sceneTagUsed = sceneTag.empty();
        for (size_t k = 0; k < root.objects.size(); ++k) {
            const QXmlObject& child = root.objects[k];
            if (child.name == "up" || child.name == "down") {
                const bool far = child.name == "up";
                const std::string name = getScenePath() + (far ? "horizon/" : "") + child.value;
                NamedPixmap* added =
                    far ? m_parts.farBlocks.add(m_parts.world, name, std::nullopt)
                        : m_parts.nearBlocks.add(
                              m_parts.world, name,
                              NamedPixmapStrip::Reflection(sky, m_parts.sky ? m_parts.sky->size().height : 0));
                if (!added) {
                    m_reading.reject(child.name, "image \"" + name + "\" missing");
                    return false;
                }
            } else if (child.name == "object") {
                // An object over the budget is skipped and the rest of the scene is still read.
                if (!m_budget.take(LoadBudget::Kind::Objects, m_reading, "object")) continue;
                Obj* obj = readObj(child);
                // readObj may also give no object without a rejection; then nothing is appended
                // and reading goes on.
                if (m_reading.rejected()) return false;
                if (obj) m_parts.world.appendObj(obj);
            } else if (child.name == "ground") {
                if (!appendGround(child, sceneTag, sceneTagUsed)) {
                    m_reading.reject("ground", "unknown tile \"" + child.value + "\"");
                    return false;
                }
            } else if (child.name == "area") {
                if (m_budget.take(LoadBudget::Kind::Areas, m_reading, "area") &&
                    !m_budget.full(LoadBudget::Kind::Objects))
                    scatterDecoration(child, static_cast<int>(k));
            }
        }
    }
    const GroundBlockStrip& strip = m_parts.terrain.groundBlocks();
    const int a = strip.getTagX("base"), b = strip.getTagX("base_end");
    if (a >= 0 && b - a >= 0) {
        auto& bases = m_parts.terrain.bases();
        // A base is kept as its start and its length: tags at 200 and 500 give (200, 300). It goes
        // in front of the bases already there.
        bases.insert(bases.begin(), QPointF(static_cast<float>(a), static_cast<float>(b - a)));
    }
    return strip.blockCount() > 0;
}

bool MissionLoader::appendGround(const QXmlObject& xml, const std::string& sceneTag, bool& sceneTagUsed) {
    GroundPixmap* gp = m_parts.groundCatalogue.getGroundPixmap(xml.value, m_parts.world, m_parts.world.imageScale());
    if (!gp) return false;
    GroundBlockStrip& strip = m_parts.terrain.groundBlocks();
    // Asked twice for each tile, because a transition block may take the last place. m_groundFull
    // keeps the report to one, however many tiles follow.
    auto full = [&] {
        if (strip.blockCount() < MAX_GROUND_BLOCKS) return false;
        if (!m_groundFull)
            m_reading.report("ground \"" + xml.value + "\"", "the terrain has " + std::to_string(MAX_GROUND_BLOCKS) +
                                                                 " blocks already (the rest skipped)");
        m_groundFull = true;
        return true;
    };
    if (GroundPixmap* previous = m_parts.terrain.groundPixmap(); previous && !full()) {
        // Going from a tile based on "grass" to one based on "sand" looks for "grass-sand.png".
        // When the catalogue has no such image the two tiles simply meet.
        const std::string transitionName = previous->getBaseName() + "-" + gp->getBaseName() + ".png";
        if (m_parts.groundCatalogue.find(transitionName)) {
            if (GroundPixmap* transition = m_parts.groundCatalogue.getGroundPixmap(transitionName, m_parts.world,
                                                                                   m_parts.world.imageScale())) {
                strip.appendBlock(transition);
            }
        }
    }
    // Set even when no block fits, so that the next tile compares itself with this one.
    m_parts.terrain.setGroundPixmap(gp);
    const std::string* tagText = attributeText(xml, "tag");
    int times = 1;
    if (full()) {
        times = 0;
    } else if (const std::string* timesText = attributeText(xml, "times")) {
        const float room = static_cast<float>(MAX_GROUND_BLOCKS - strip.blockCount());
        times = QMath::toInt(
            boundedNumber("times", static_cast<float>(QStringUtil::toLong(*timesText)), 0, room,
                          [&](const std::string& cut) { m_reading.report("ground \"" + xml.value + "\"", cut); }));
    }
    for (int i = 0; i < times; ++i) {
        GroundBlock& block = strip.appendBlock(gp);
        // The scene's tag marks only the first tile block the scene adds, while the tile's own tag
        // goes on every repeat. If the first tile is repeated 0 times, the scene's tag waits for a
        // later one. Transition blocks get neither.
        if (!sceneTagUsed) {
            block.addTag(sceneTag);
            sceneTagUsed = true;
        }
        if (tagText && !tagText->empty()) block.addTag(*tagText);
    }
    return true;
}

void MissionLoader::scatterDecoration(const QXmlObject& xml, int k) {
    const std::vector<std::string> ids = splitIds(xml.value);
    const std::string* x1Text = attributeText(xml, "x1");
    const std::string* x2Text = attributeText(xml, "x2");
    // The ends are kept in unscaled units, so the count below does not depend on the world scale;
    // the scale comes back in when x is worked out.
    const int X1 = QMath::toInt(static_cast<float>(getX(x1Text ? *x1Text : "")) / m_parts.scale);
    const int X2 = QMath::toInt(static_cast<float>(getX(x2Text ? *x2Text : "")) / m_parts.scale);
    auto cut = [&](const std::string& text) { m_reading.report("area", text); };
    // Such an area places nothing further on, but still draws its number.
    if (!x2Text)
        cut("no \"x2\" (nothing placed)");
    else if (X2 < X1)
        cut("\"x2\" " + *x2Text + " lies left of \"x1\" " + *x1Text + " (nothing placed)");
    const float density = boundedNumber("density", attributeFloat(xml, "density", 1), 0, MAX_DENSITY, cut);
    const float minSize = boundedNumber("minsize", attributeFloat(xml, "minsize", 0.7f), 0, 100, cut);
    const float maxSize = boundedNumber("maxsize", attributeFloat(xml, "maxsize", 1.3f), 0, 100, cut);
    // Drawn before any early return, so an area that places nothing still moves the generator on
    // by one.
    int64_t r = m_parts.world.pseudoRandom();
    // Density 1 over a width of 400 with r % 800 = 400 gives 1000 / 1000 * 400 / 40 = 10 objects.
    // The draw varies the count by a factor of 0.6 to 1.399, and a width below zero gives no
    // objects.
    const int asked = QMath::toInt(density * static_cast<float>((r % 800) + 600) / 1000 *
                                   (static_cast<float>(X2) - static_cast<float>(X1)) / 40);
    const int n = std::min(asked, MAX_AREA_OBJECTS);
    if (n <= 0) return;
    if (asked > n) cut(std::to_string(asked) + " objects asked for, " + std::to_string(MAX_AREA_OBJECTS) + " placed");
    if (ids.empty()) {
        m_reading.report("area", "no model ids (nothing placed)");
        return;
    }
    std::vector<std::string> unknown;
    int64_t u = m_parts.world.pseudoRandom();
    // One depth for the whole area: with n = 10, element 2 gets (0.5 - 0.2) * 20 = 6 and element 5
    // gets 0.
    const float z = (0.5f - static_cast<float>(k) / static_cast<float>(n)) * 4 * 5;
    for (int i = 0; i < n; ++i) {
        // The draw must not be negative, or the remainder would be no valid index.
        const std::string& id = ids[static_cast<size_t>((u / 567) % static_cast<int64_t>(ids.size()))];
        Model* decoration = m_parts.world.model(id);
        // The order of the draws is fixed: position, size, direction, then the next model.
        // Changing it would rearrange every area.
        r = m_parts.world.pseudoRandom();
        const float x = static_cast<float>(QMath::toInt(
            m_parts.scale * (static_cast<float>(r % 10000) / 10000 * (static_cast<float>(X2) - static_cast<float>(X1)) +
                             static_cast<float>(X1))));
        const int64_t sizeDraw = m_parts.world.pseudoRandom();
        const int64_t directionDraw = m_parts.world.pseudoRandom();
        // An unknown id still draws its numbers, so the rest of the area is
        // placed as it would be with the model present.
        if (decoration) {
            // Once the object budget is spent the whole area ends here, without the draws of its
            // remaining objects.
            if (!m_budget.take(LoadBudget::Kind::Objects, m_reading, "area")) return;
            Obj* obj =
                Obj::create(decoration, PointF3(x, m_parts.world.groundHeight(x) - decoration->baseHeight, z), 0);
            // With sizes 0.7 to 1.3, a draw ending in 500 gives a scale of 1.0.
            obj->setScale(minSize + (maxSize - minSize) * static_cast<float>(sizeDraw % 1000) / 1000);
            obj->setDirection(directionDraw % 2 == 0 ? 1.0f : -1.0f);
            m_parts.world.appendObj(obj);
        } else if (std::find(unknown.begin(), unknown.end(), id) == unknown.end()) {
            unknown.push_back(id);
            m_reading.report("area", "unknown id \"" + id + "\" (skipped)");
        }
        // The last object needs no next pick, so an area of n objects that runs to its end makes
        // 4n + 1 draws here, 41 for n = 10.
        if (i + 1 < n) u = m_parts.world.pseudoRandom();
    }
}
