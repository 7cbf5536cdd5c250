/*
 * Turns the ground catalogue's XML into two maps, surface materials and tile kinds, which own
 * their entries. Elements are handled in file order, and a tile looks for its surface among those
 * read so far, so a surface has to stand above the tiles that name it. Each tile then keeps a
 * plain pointer to its surface. Reading a tile loads no image: getGroundPixmap does that on
 * demand, and clearGroundPixmaps drops the images again while the tile kinds stay.
 */
#include "game/terrain/GroundCatalogue.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlObject.h"
#include "framework/data/QXmlValues.h"
#include "game/terrain/SurfaceModels.h"

namespace {

void logProblem(const std::string& fileName, const std::string& element, const std::string& problem) {
    QLog::problem(fileName, element, problem);
}

std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(text);
    result.push_back('"');
    return result;
}

// Yields one number more than there are commas, so "10,20,5" takes three passes and empty text
// still gives one entry.
std::vector<float> readNumbers(std::string_view list) {
    std::vector<float> numbers;
    while (true) {
        size_t comma = list.find(',');
        numbers.push_back(QStringUtil::toFloat(list.substr(0, comma)));
        // This test has to come before the cut below: npos + 1 wraps to 0, so nothing would be
        // removed and the loop would not end.
        if (comma == std::string_view::npos) return numbers;
        list.remove_prefix(comma + 1);
    }
}

// "left,right[,top[,bottom]]" in image pixels, scaled to world pixels.
// Nothing when the list does not hold two to four numbers.
// Each number is kept within a few tile heights, so that the rows they
// give stay ints.
std::optional<GroundPixmap::GroundHeights> readHeights(std::string_view list, float imageScale,
                                                       const std::function<void(const std::string&)>& cut) {
    std::vector<float> numbers = readNumbers(list);
    if (QStringUtil::trim(list).empty() || numbers.size() < 2 || numbers.size() > 4) return std::nullopt;
    // The limits apply to image pixels as written, before scaling.
    for (float& number : numbers) number = boundedNumber("heights", number, -10000, 10000, cut) * imageScale;
    // With imageScale 0.5, "40,60" gives left 20, right 30, top max(20, 30) = 30 and bottom 10 *
    // 0.5 = 5.
    GroundPixmap::GroundHeights heights;
    heights.left = numbers[0];
    heights.right = numbers[1];
    // The reference row is the lower end of the slope unless given, so that
    // the surface lines of neighbouring tiles join.
    heights.top = numbers.size() > 2 ? numbers[2] : std::max(heights.left, heights.right);
    heights.bottom = numbers.size() > 3 ? numbers[3] : GroundCatalogue::DEFAULT_BOTTOM * imageScale;
    return heights;
}

}  // namespace

bool GroundCatalogue::read(SurfaceModels& models, float scale) {
    std::unique_ptr<Stream> stream = QFile::open(FILE_NAME);
    if (!stream) return true;
    return read(QXmlObject::read(*stream), FILE_NAME, models, scale);
}

bool GroundCatalogue::read(const QXmlObject& root, const std::string& fileName, SurfaceModels& models, float scale) {
    // Elements with other names are passed over without a log line.
    for (const QXmlObject& child : root.objects) {
        if (child.name == "surface") {
            readSurface(child, fileName, models);
        } else if (child.name == "ground") {
            readGround(child, fileName, scale);
        }
    }
    return true;
}

void GroundCatalogue::readSurface(const QXmlObject& xml, const std::string& fileName, SurfaceModels& models) {
    std::string name(QStringUtil::trim(xml.value));
    if (name.empty()) return logProblem(fileName, xml.name, "no surface name (skipped)");
    // The first definition wins, since tiles read after it may already point to it.
    if (m_surfaces.count(name))
        return logProblem(fileName, xml.name, "surface " + quoted(name) + " defined twice (second skipped)");

    auto surface = std::make_unique<GroundSurface>(name);
    // Replaces the struct's own default of 1 and holds unless the attribute below overrides it;
    // traction keeps the struct's 1 when it is not given.
    surface->elasticity = ELASTICITY;
    if (const std::string* hit = attributeText(xml, "hit")) {
        surface->hitModel = readSurfaceModel(*hit, fileName, name, models);
    }
    // The attribute holds only the part after "fragment/", while "hit" is used as a whole model
    // id. An unknown model leaves the pointer null and the surface is still added, so readers must
    // test both pointers as GroundPixmap::load does.
    if (const std::string* fragment = attributeText(xml, "fragment")) {
        surface->hitFragment = readSurfaceModel("fragment/" + *fragment, fileName, name, models);
    }
    if (const std::string* traction = attributeText(xml, "traction")) {
        surface->traction = QStringUtil::toFloat(*traction);
    }
    if (const std::string* elasticity = attributeText(xml, "elasticity")) {
        surface->elasticity = QStringUtil::toFloat(*elasticity);
    }
    m_surfaces.emplace(name, std::move(surface));
}

Model* GroundCatalogue::readSurfaceModel(const std::string& id, const std::string& fileName,
                                         const std::string& surfaceName, SurfaceModels& models) {
    Model* model = models.surfaceModel(id);
    if (!model) logProblem(fileName, "surface", "surface " + quoted(surfaceName) + ": no model " + quoted(id));
    return model;
}

void GroundCatalogue::readGround(const QXmlObject& xml, const std::string& fileName, float scale) {
    std::string name(QStringUtil::trim(xml.value));
    if (name.empty()) return logProblem(fileName, xml.name, "no image file name (skipped)");
    const std::string tile = "tile " + quoted(name);
    if (m_groundPixmaps.count(name)) return logProblem(fileName, xml.name, tile + " defined twice (second skipped)");

    const std::string* surfaceName = attributeText(xml, "surface");
    if (!surfaceName) return logProblem(fileName, xml.name, tile + ": missing attribute \"surface\" (skipped)");
    GroundSurface* groundSurface = surface(std::string(QStringUtil::trim(*surfaceName)));
    if (!groundSurface) {
        return logProblem(fileName, xml.name, tile + ": unknown surface " + quoted(*surfaceName) + " (skipped)");
    }

    // An image pixel counts for half of scale: at scale 2 the heights are taken as written, at
    // scale 1 they are halved. The water depth below takes the full scale instead.
    const float imageScale = scale * 0.5f;
    // Stays empty when the attribute is absent, and getTopY then answers row 0 for the whole
    // width. A malformed list is different: it drops the tile.
    std::optional<GroundPixmap::GroundHeights> heights;
    if (const std::string* list = attributeText(xml, "heights")) {
        heights = readHeights(*list, imageScale,
                              [&](const std::string& cut) { logProblem(fileName, xml.name, tile + ": " + cut); });
        if (!heights) {
            return logProblem(fileName, xml.name,
                              tile + ": \"heights\" needs two to four numbers, not " + quoted(*list) + " (skipped)");
        }
    }

    auto pixmap = std::make_unique<GroundPixmap>(name, groundSurface, heights);
    const std::string* type = attributeText(xml, "type");
    // The match is exact, so another type or none gives 0. At scale 2 a water tile gets 160 * 2 =
    // 320.
    pixmap->setBaseHeight(type && *type == "water" ? WATER_DEPTH * scale : 0);
    // An absent attribute leaves the field at its default. The value stays in unscaled image
    // pixels because setImageSize multiplies it by the image scale later.
    auto margin = [&](const char* attribute, int& field) {
        if (const std::string* text = attributeText(xml, attribute))
            field = static_cast<int>(
                boundedNumber(attribute, static_cast<float>(QStringUtil::toInt(*text)), 0, 10000,
                              [&](const std::string& cut) { logProblem(fileName, xml.name, tile + ": " + cut); }));
    };
    // Both margins must be set before the tile's image is loaded: the drawing rows are worked out
    // from them at that moment and do not follow later changes.
    margin("topMargin", pixmap->marginTop);
    margin("bottomMargin", pixmap->marginBottom);
    m_groundPixmaps.emplace(name, std::move(pixmap));
}

GroundPixmap* GroundCatalogue::getGroundPixmap(const std::string& name, SurfaceModels& models, float imageScale) {
    GroundPixmap* pixmap = find(name);
    // imageScale matters only while the tile has no image; one already loaded is kept at its old
    // scale. The tile is returned even if its image could not be loaded.
    if (pixmap) pixmap->load(models, SCENE_PATH, imageScale);
    return pixmap;
}

GroundPixmap* GroundCatalogue::find(const std::string& name) const {
    auto found = m_groundPixmaps.find(name);
    return found == m_groundPixmaps.end() ? nullptr : found->second.get();
}

GroundSurface* GroundCatalogue::surface(const std::string& name) const {
    auto found = m_surfaces.find(name);
    return found == m_surfaces.end() ? nullptr : found->second.get();
}

void GroundCatalogue::clearGroundPixmaps() {
    // With a null image the scale of 0 is not used, and the tile keeps its size and rows. Pointers
    // to tile kinds held elsewhere stay valid.
    for (auto& [name, pixmap] : m_groundPixmaps) pixmap->setImage(0, nullptr);
}
