/*
 * Loads the content through the game's own loaders and turns what is missing or inconsistent into
 * one-line reports. run installs an image loader, a store of parsed XML files and a problem
 * collector, lets one game object load the shared content and go through the campaigns, then gives
 * each scene file a game object of its own. Findings go through problem, which counts them and
 * holds back lines that differ only in their digits. The image loader keeps a list of images asked
 * for in vain, so a step empties that list when it is done; otherwise its misses would be reported
 * under the next owner.
 */
#include "game/tools/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "framework/core/QContext.h"
#include "framework/core/QLog.h"
#include "framework/data/QFile.h"
#include "framework/data/QStringUtil.h"
#include "framework/data/QXmlDocuments.h"
#include "framework/data/QXmlObject.h"
#include "framework/geometry/QMath.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"
#include "framework/graphics/Utf8.h"
#include "game/audio/GameAudio.h"
#include "game/models/MachineModel.h"
#include "game/models/WeaponModel.h"
#include "game/progress/CampaignFile.h"
#include "game/screens/ScreenImages.h"
#include "game/terrain/GroundBlock.h"
#include "game/tools/BriefCheck.h"
#include "game/tools/CampaignCheck.h"
#include "game/tools/CheckedGame.h"
#include "game/tools/ContentTools.h"
#include "game/tools/DataCheck.h"
#include "game/tools/DecodedImages.h"

namespace {

// The controls of the mission view; the view itself loads the rest.
const char* const CONTROL_IMAGES[] = {"menu/b1.png", "menu/b2.png",  "menu/b3.png",      "menu/b4.png",
                                      "menu/b5.png", "menu/joy.png", "menu/joy_knob.png"};

// The screen images the painter stretches by their halves (buttons with
// text, panels): the painter samples such a region one row low, so a visible
// top or bottom row would show as a seam.
const char* const NINE_SLICE_IMAGES[] = {ScreenImages::DIALOG, ScreenImages::HELP_BOX, ScreenImages::HELP_BOX_SELECTED,
                                         ScreenImages::MORE_STARS};

// Reads the one row and looks at the top eight bits of each packed pixel, its alpha. A single
// pixel with an alpha above 0, however faint, makes the row count as visible.
bool rowIsClear(const QBitmap& bitmap, int y) {
    const int w = bitmap.pixelWidth();
    std::vector<int32_t> pixels(static_cast<size_t>(w));
    bitmap.getPixels(pixels, 0, y, w, 1);
    for (int32_t pixel : pixels)
        if ((static_cast<uint32_t>(pixel) >> 24) != 0) return false;
    return true;
}

// A model may leave out its numbered images beyond the first and its
// destroyed image; the game then goes without them.
bool isOptionalImage(const std::string& name) {
    // The destroyed image is told by its ending alone, in whatever folder. The length test keeps
    // the compare offset from wrapping below zero and leaves out a name that is nothing but the
    // ending.
    if (name.size() > 6 && name.compare(name.size() - 6, 6, "-d.png") == 0) return true;
    // Cuts off the four characters of the extension, then looks for a dot before it. In
    // "obj/tank.2.png" end is 10 and dot is 8, which leaves "2" as the number; "obj/tank.png" has
    // no such dot and stays required.
    const size_t end = name.size() - 4;
    size_t dot = name.rfind('.', end - 1);
    if (name.compare(0, 4, "obj/") != 0 || dot == std::string::npos || dot + 1 >= end) return false;
    // Digits only between the two dots: "obj/tank.v2.png" is not a numbered image, so its absence
    // is reported.
    for (size_t i = dot + 1; i < end; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Glyphs of a font image: runs of columns holding ink, row by row.
int countGlyphs(const QBitmap& bitmap, int rows) {
    // The row height is a whole-number division, so pixel rows left over at the bottom are not
    // scanned. An image 100 high with 3 rows is read as 3 x 33; checkFonts reports such a height
    // on its own.
    const int w = bitmap.pixelWidth(), h = bitmap.pixelHeight();
    const int charH = h / rows;
    std::vector<int32_t> pixels(size_t(w) * size_t(charH));
    int glyphs = 0;
    for (int r = 0; r < rows; ++r) {
        bitmap.getPixels(pixels, 0, r * charH, w, charH);
        // Starts afresh for each row, so a glyph touching the right edge does not run on into the
        // first glyph of the row below.
        bool inGlyph = false;
        for (int x = 0; x < w; ++x) {
            const bool gap = QBitmapFont::isVerticalGap(pixels, x, w, charH);
            // A glyph is counted at its first inked column after a gap. Columns ink, ink, gap, ink
            // make two glyphs, so a character drawn with a gap column inside it counts twice.
            if (!gap && !inGlyph) ++glyphs;
            inGlyph = !gap;
        }
    }
    return glyphs;
}

// A gun aims by turning its image: past the vertical it would hang upside
// down, unless it swivels over the top or its arc keeps it from getting there.
bool canAimUpsideDown(const Model& model) {
    // The cast gives null for a model that is no machine. Machines without weapons and those whose
    // name starts with "airplane/" are not held to the rule either.
    const auto* machine = dynamic_cast<const MachineModel*>(&model);
    if (!machine || machine->weaponModels.empty() || model.name.rfind("airplane/", 0) == 0) return false;
    if (model.type(Model::ModelTypeSwivel)) return false;
    // The small slack lets an arc of exactly 90 degrees pass although its value in radians is
    // rounded.
    const float upright = QMath::PI / 2 + 1e-4f;
    // Both ends of the arc must stay within the upright: -20 to 100 degrees fails because of the
    // 100. A machine without aim limits fails as well.
    return !(machine->hasAimLimits() && machine->aimLow >= -upright && machine->aimHigh <= upright);
}

// Parsed once per check however many missions name the file (the check
// installs the documents for its run).
std::shared_ptr<const QXmlObject> readXml(const std::string& file) { return QXmlDocuments::read(file); }

}  // namespace

// The image loader and the document store are locals that the game reaches through installed
// pointers, so checks that use m_images or readXml belong between the installing at the top and
// the uninstalling at the end.
int ContentCheck::run(const std::vector<std::string>& sceneFiles) {
    DecodedImages images;
    m_images = &images;
    QXmlDocuments documents;
    QXmlDocuments::install(&documents);
    ObjImageLoader::install(&images);
    // Problems the loaders raise by themselves while this object lives are counted and grouped
    // just like those found by the checks here.
    QProblemCollector collector([this](const QProblem& found) { problem(found.line()); });
    {
        // The block ends this game object before the scene files are checked with game objects of
        // their own.
        CheckedGame game;
        game.loadContent();
        // Takes the misses of loadContent off the list before the controls are loaded, so that
        // they are named under the right owner.
        reportMissing("the mission view");
        checkInterfaceImages(game);
        checkModels(game);
        checkTiles(game);
        checkSkies(game);
        checkFonts();
        checkCampaigns(game);
        checkSounds(game);
    }
    // In these shared files "x" and "y" must be plain numbers, hence true; missions and scenes
    // pass false.
    for (const char* file : {"obj/objs.xml", "obj/weapon.xml", "scene/grounds.xml", "scene/sky/skies.xml"})
        checkNumbers(file, true);
    const auto report = [this](const std::string& line) { problem(line); };
    DataCheck::checkAtlas(report);
    DataCheck::checkResources(report);
    for (const std::string& file : sceneFiles) checkScene(file);
    // Has to come after the last check, because the counts are final only then.
    reportAlikeCounts();
    // The installed pointers lead to locals of this method, so they are taken back before those go
    // out of scope.
    ObjImageLoader::install(nullptr);
    QXmlDocuments::install(nullptr);
    m_images = nullptr;
    return m_problems;
}

// Each call raises the total that run returns, also when the line itself is held back.
void ContentCheck::problem(const std::string& line) {
    ++m_problems;
    // Lines that differ only in their numbers are one problem met again.
    std::string pattern;
    // Turns each run of digits into one "#", so "band row 12" and "band row 340" both become "band
    // row #" and count as the same problem.
    for (char c : line) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit || pattern.empty() || pattern.back() != '#') pattern += digit ? '#' : c;
    }
    // try_emplace leaves an existing entry alone, so the entry keeps the first line met with this
    // pattern. The separate list remembers the order of first appearance, which the unordered map
    // does not keep.
    auto [alike, first] = m_alike.try_emplace(pattern, Alike{line, 0});
    if (first) m_alikeOrder.push_back(pattern);
    // The count goes up before the test: with ALIKE_SHOWN at 3 the third line is still passed on,
    // and the fourth is only counted.
    if (++alike->second.count <= ALIKE_SHOWN) m_report(line);
}

// Calls m_report directly, since the held back lines were already counted by problem. Ten lines
// alike give three in full and then the first one again with "(and 7 more like it)".
void ContentCheck::reportAlikeCounts() {
    for (const std::string& pattern : m_alikeOrder) {
        const Alike& alike = m_alike.at(pattern);
        if (alike.count > ALIKE_SHOWN)
            m_report(alike.first + " (and " + std::to_string(alike.count - ALIKE_SHOWN) + " more like it)");
    }
}

// Taking the list also empties it, so an optional image that is skipped here does not turn up
// under a later owner.
void ContentCheck::reportMissing(const std::string& owner) {
    for (const std::string& name : m_images->takeMissing()) {
        if (!isOptionalImage(name)) problem(name + ": image missing (" + owner + ")");
    }
}

void ContentCheck::checkInterfaceImages(Skyfray& game) {
    // The loaded images are dropped at once: the calls are made only so that the loader notes the
    // names it cannot find.
    for (const char* name : CONTROL_IMAGES) ObjImageLoader::current().load(name, game.imageScale());
    reportMissing("the controls");
    for (const ScreenImages::Entry& entry : ScreenImages::ALL)
        ObjImageLoader::current().load(entry.name, game.imageScale() * entry.scale);
    reportMissing("the screens");
    for (const char* name : NINE_SLICE_IMAGES) {
        std::shared_ptr<QBitmap> bitmap = QBitmap::load(name, 1);
        if (!bitmap) continue;  // reported above
        const int h = bitmap->pixelHeight();
        // Only the outermost row at the top and at the bottom is tested; the side columns may hold
        // ink.
        if (!rowIsClear(*bitmap, 0) || !rowIsClear(*bitmap, h - 1))
            problem(std::string(name) +
                    ": the top and bottom pixel rows must be clear (it is stretched by its halves)");
    }
}

// Loads the models and then the smokes, each in the order of their sorted ids, so the report does
// not depend on the order in which the catalog holds them.
void ContentCheck::checkModels(Skyfray& game) {
    ModelCatalog& catalog = game.models();
    std::vector<std::string> ids;
    for (const auto& entry : catalog.m_objModels) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids) {
        Model* model = catalog.m_objModels.at(id).get();
        if (!model->load(game, game.tint())) {
            problem("obj: model \"" + id + "\": no image \"obj/" + model->name + ".png\"");
            // The line above already tells of the lack. Dropping the misses avoids a second report
            // and keeps them from being charged to the next model.
            m_images->takeMissing();
            continue;
        }
        reportMissing("model \"" + id + "\"");
        if (canAimUpsideDown(*model)) {
            problem(
                "obj: model \"" + id +
                "\": aims by turning its whole image, so it can hang upside down: give it the type \"swivel\" or an "
                "aim arc within -90 to 90 degrees (a fixed base and a barrel part)");
        }
    }
    std::vector<std::string> smokes;
    for (const auto& entry : catalog.m_smokeModels) smokes.push_back(entry.first);
    std::sort(smokes.begin(), smokes.end());
    for (const std::string& id : smokes) {
        // A smoke that fails to load does not skip the rest of the loop, so the names of the
        // images it lacked follow in lines of their own.
        if (!catalog.m_smokeModels.at(id)->load(game, game.tint()))
            problem("obj: smoke \"" + id + "\": its puff model has no image");
        reportMissing("smoke \"" + id + "\"");
    }
}

void ContentCheck::checkTiles(Skyfray& game) {
    const std::string catalogue = GroundCatalogue::FILE_NAME;
    for (const auto& [name, tile] : game.groundCatalogue().groundPixmaps()) {
        const ObjImage image = ObjImageLoader::current().load(MissionLoader::getScenePath() + name, game.imageScale());
        // A missing tile gets its own line below, with the catalogue and the ground's name, so the
        // loader's note of it is thrown away.
        m_images->takeMissing();
        if (!image) {
            problem(catalogue + ": ground \"" + name + "\": image \"scene/" + name + "\" missing");
            continue;
        }
        tile->setImageSize(image.width, image.height, game.imageScale());
        // A tile without heights is passed over. Both edge heights must be less than the image
        // height: with an image 128 high, 127 passes and 128 is reported.
        const auto& heights = tile->heights();
        if (heights && (heights->left >= image.height || heights->right >= image.height))
            problem(catalogue + ": ground \"" + name + "\": its surface lies below the image");
    }
}

void ContentCheck::checkSkies(Skyfray& game) {
    const std::string file = Sky::FILE_NAME;
    const std::shared_ptr<const QXmlObject> root = Sky::readFile();
    if (!root) {
        problem(file + ": file missing");
        return;
    }
    // Names already met. A second sky of the same name is reported and then skipped, so its image
    // and bands are not checked.
    std::set<std::string> seen;
    for (const QXmlObject& sky : root->objects) {
        if (sky.name != "sky") {
            problem(file + ": " + sky.name + ": not a sky (ignored)");
            continue;
        }
        const QXmlAttribute* name = sky.attribute("name");
        if (!name) continue;
        // The game takes the first sky of a name; another is dead text.
        if (!seen.insert(name->value).second) {
            problem(file + ": sky \"" + name->value + "\": defined again (the first is used)");
            continue;
        }
        if (std::none_of(sky.objects.begin(), sky.objects.end(), [](const QXmlObject& o) { return o.name == "div"; }))
            problem(file + ": sky \"" + name->value + "\": no \"div\" (the whole image is one band)");
        // Goes through the game's own loader for a view of 1408 x 792, so the slices looked at
        // below are those the game works out for that size.
        std::unique_ptr<Sky> loaded =
            Sky::get(m_context, MissionLoader::getScenePath() + "sky/", name->value, QSize(1408, 792));
        m_images->takeMissing();
        if (!loaded->bitmap()) continue;  // the loader said so
        // Starts one above the height so that the first band may sit exactly on the bottom edge.
        // With an image 600 high the start is 601: row 600 passes, and a second 600 fails because
        // each band must lie strictly above the one before.
        int previous = loaded->bitmap()->height() + 1;
        for (const Sky::Slice& slice : loaded->slices()) {
            if (slice.y < 0 || slice.y > loaded->bitmap()->height() || slice.y >= previous)
                problem(file + ": sky \"" + name->value + "\": band row " + std::to_string(slice.y) +
                        " is outside the image or not above the band before it");
            // Moves on even after a bad row, so the next band is compared with its direct
            // neighbour and not with the last good one.
            previous = slice.y;
        }
        (void)game;
    }
}

void ContentCheck::checkFonts() {
    const auto layouts = Skyfray::fontLayouts(1);
    for (size_t i = 0; i < layouts.size(); ++i) {
        const Skyfray::FontLayout& layout = layouts[i];
        // Layouts that share an image are checked once, by the first of them. This compares direct
        // neighbours only, so it relies on such layouts standing next to each other.
        if (i > 0 && layouts[i - 1].image == layout.image) continue;
        std::shared_ptr<QBitmap> bitmap = QBitmap::load(layout.image, QBitmap::WrapMode::Clamp);
        if (!bitmap) {
            problem(layout.image + ": image missing (the fonts)");
            continue;
        }
        // A remainder means the rows cannot all be equally high: 100 pixels for 3 rows leave 1
        // over. The glyph count below is still made with the rounded height.
        if (bitmap->pixelHeight() % layout.rows != 0)
            problem(layout.image + ": height " + std::to_string(bitmap->pixelHeight()) + " is not " +
                    std::to_string(layout.rows) + " rows of glyphs");
        const int glyphs = countGlyphs(*bitmap, layout.rows);
        // Counts code points and not bytes, since an accented letter can take two bytes in UTF-8
        // but is one glyph in the image.
        const int characters = int(utf8ToCodePoints(layout.chars).size());
        if (glyphs != characters)
            problem(layout.image + ": " + std::to_string(glyphs) + " glyphs for a character set of " +
                    std::to_string(characters));
    }
}

void ContentCheck::checkCampaigns(Skyfray& game) {
    // The campaigns are found by counting up: "mission/0/1.xml", then "mission/1/2.xml", until a
    // file is absent. A gap in the numbering therefore ends the check, and only a missing first
    // file is a problem.
    for (int c = 0;; ++c) {
        const std::string campaign = "mission/" + std::to_string(c) + "/" + std::to_string(c + 1) + ".xml";
        std::shared_ptr<const QXmlObject> root = readXml(campaign);
        if (!root) {
            if (c == 0) problem(campaign + ": file missing (no campaign to fly)");
            return;
        }
        if (root->name != "campaign") {
            problem(campaign + ": " + root->name + ": the root element is not \"campaign\"");
            return;
        }
        checkNumbers(campaign, true);
        if (std::optional<CampaignFile> pages = CampaignFile::load(c))
            CampaignCheck::checkPages(*pages, c, [this](const std::string& line) { problem(line); });
        // Only "page" and "mission" elements are counted, from 0. getMissionId takes these
        // indexes, while the report lines show them from 1.
        int page = 0;
        for (const QXmlObject& pageXml : root->objects) {
            if (pageXml.name != "page") continue;
            int mission = 0;
            for (const QXmlObject& missionXml : pageXml.objects) {
                if (missionXml.name != "mission") continue;
                const std::string pin =
                    campaign + ": page " + std::to_string(page + 1) + ": mission " + std::to_string(mission + 1);
                if (!missionXml.attribute("x") || !missionXml.attribute("y"))
                    problem(pin + ": no \"x\" or \"y\" (its pin stands at the map's corner)");
                if (const QXmlAttribute* extra = missionXml.attribute("extra"); extra && extra->value != "1")
                    problem(pin + ": \"extra\" \"" + extra->value +
                            "\": any \"extra\" makes it an extra mission; write \"1\"");
                // The mission has to be set first, because the game is then asked for the file
                // name of its current mission.
                game.setMission(c, CampaignProgress::getMissionId(page, mission));
                checkMission(game, game.getMissionFileName());
                ++mission;
            }
            if (mission == 0) problem(campaign + ": page " + std::to_string(page + 1) + ": no mission");
            ++page;
        }
    }
}

// A file that cannot be read gets no line here; telling of that is left to the steps that load it.
void ContentCheck::checkNumbers(const std::string& file, bool positionsAreNumbers) {
    if (std::shared_ptr<const QXmlObject> root = readXml(file))
        DataCheck::checkNumbers(file, *root, positionsAreNumbers, [this](const std::string& line) { problem(line); });
}

void ContentCheck::checkSounds(Skyfray& game) {
    // The sounds the game plays by name, and those the models name.
    std::set<std::string> effects = {"explosion", "hit", "click", "completed", "star_up", "star_down"};
    // The names are kept without the folder, which DataCheck::checkSounds puts in front again. The
    // set merges a sound named by several models, so it is decoded and reported once.
    effects.insert(std::string(GameAudio::ENGINE_SOUND).substr(std::string("sounds/").size()));
    for (const auto& [id, model] : game.models().m_objModels) {
        // An empty name means that the model has no such sound, so it must not reach the set as a
        // file to look for.
        if (!model->killSound.empty()) effects.insert(model->killSound);
        if (const auto* weapon = dynamic_cast<const WeaponModel*>(model.get())) {
            if (!weapon->shotSoundName.empty()) effects.insert(weapon->shotSoundName);
            if (!weapon->hitSoundName.empty()) effects.insert(weapon->hitSoundName);
        }
    }
    const auto report = [this](const std::string& line) { problem(line); };
    DataCheck::checkSounds(std::vector<std::string>(effects.begin(), effects.end()), MAX_EFFECT_SECONDS, report);
    const std::string music = GameAudio::MUSIC;
    // Cuts the name out between the slash and the extension: "sounds/theme.ogg" would give
    // "theme". Music is checked in a call of its own because it may last 1200 seconds, against 20
    // for an effect.
    DataCheck::checkSounds({music.substr(music.find('/') + 1, music.rfind('.') - music.find('/') - 1)},
                           MAX_MUSIC_SECONDS, report);
}

// The numbers are checked on the XML and so also for a mission that does not load. The checks
// after the load read the mission out of the game object, so they are skipped when it fails.
void ContentCheck::checkMission(Skyfray& game, const std::string& file) {
    checkNumbers(file, false);
    if (!game.loadMission(file)) {
        problem(file + ": mission: does not load");
        m_images->takeMissing();
        return;
    }
    reportMissing(file);
    checkJoins(game, file);
    CampaignCheck::checkLoadedMission(game, file, [this](const std::string& line) { problem(line); });
    BriefCheck::checkBriefsNameTargets(game, file, [this](const std::string& line) { problem(line); });
}

void ContentCheck::checkScene(const std::string& file) {
    checkNumbers(file, false);
    checkGroundTags(file);
    // A new game object for each scene, so that nothing of the scene before is left in the terrain
    // that checkJoins reads.
    CheckedGame game;
    // The models and tiles were checked already: only the scene's own
    // complaints count here.
    {
        QProblemCollector ignore([](const QProblem&) {});
        game.loadContent();
        // loadContent asks for the shared images again, so their misses are dropped here. This
        // also clears what an earlier scene left on the list when it failed to load.
        m_images->takeMissing();
    }
    if (!game.loader().loadScene(file, "")) {
        problem(file + ": scene: does not load");
    } else {
        reportMissing(file);
        checkJoins(game, file);
    }
}

// Looks only at the grounds directly under the root; an absent or empty tag is no tag. Three
// grounds tagged "base" give two lines, one for each repetition.
void ContentCheck::checkGroundTags(const std::string& file) {
    const std::shared_ptr<const QXmlObject> root = readXml(file);
    if (!root) return;  // the load says so
    // Scenes are used again and again, each with its own tag from the
    // mission; a tag repeated within one scene file is a slip.
    std::set<std::string> tags;
    for (const QXmlObject& ground : root->objects) {
        if (ground.name != "ground") continue;
        const QXmlAttribute* tag = ground.attribute("tag");
        if (tag && !tag->value.empty() && !tags.insert(tag->value).second)
            problem(file + ": ground \"" + ground.value + "\": tag \"" + tag->value +
                    "\" given again in this scene (the positions after it measure from this one)");
    }
}

// Needs the terrain already loaded. It compares each block with the one to its left, so a strip of
// one block or none has nothing to report.
void ContentCheck::checkJoins(Skyfray& game, const std::string& file) {
    const GroundBlockStrip& blocks = game.terrain().groundBlocks();
    // Where the drawn surface of a block meets its edge, in world pixels;
    // a water tile's sea bed lies deeper but its surface must still join.
    auto surface = [](const GroundBlock& block, float x) { return block.height(x) - block.pixmap()->baseHeight(); };
    for (int i = 1; i < blocks.blockCount(); ++i) {
        const GroundBlock& left = *blocks.blockAt(i - 1);
        const GroundBlock& right = *blocks.blockAt(i);
        // The two values belong to the same seam: the left block at its full width and the right
        // block at 0.
        const float a = surface(left, float(left.width())), b = surface(right, 0);
        // A step of up to one pixel in either direction is let through. A left end at 40 and a
        // right start at 43 are reported as 3 px off, the other way round as -3.
        if (std::fabs(a - b) > 1.0f)
            problem(file + ": ground: tile \"" + right.pixmap()->name() + "\" at x " + std::to_string(right.x()) +
                    " starts " + std::to_string(int(std::lround(b - a))) + " px off where \"" + left.pixmap()->name() +
                    "\" ends");
    }
}

// Each call makes a new checker, so the total and the table of alike lines start empty.
int runContentCheck(const std::vector<std::string>& sceneFiles, const std::function<void(const std::string&)>& report) {
    return ContentCheck(QContext::instance(), report).run(sceneFiles);
}
