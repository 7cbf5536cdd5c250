/*
 * Turns a source tree into the finished content folder. buildContent checks both folders, empties
 * and marks the output, then runs its steps one after another. The steps share no state but the
 * output folder, where later ones work on the files that earlier ones left. The generators read an
 * XML description, turn its elements into style structs and pass the painted image to
 * writeImageFile. A step that returns false makes the whole result false, yet the steps after it
 * still run, so one build reports as many failures as it can.
 */
#include "ContentBuild.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AtlasPack.h"
#include "DataFiles.h"
#include "GameSounds.h"
#include "GlyphStrip.h"
#include "GroundTiles.h"
#include "Image.h"
#include "OggVorbis.h"
#include "SkyGradients.h"
#include "SmallJpeg.h"
#include "SmallPng.h"
#include "SvgArt.h"

namespace fs = std::filesystem;

namespace {

// A font's face attribute is a file name joined straight onto this folder, hence the trailing
// slash. The machine that builds the content needs these fonts installed.
const char* const FONT_FOLDER = "/usr/share/fonts/truetype/dejavu/";

// Sorted, so that the log and any failure come in the same order every time.
std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    // A source folder that does not exist counts as an empty one, so a tree without art/ still
    // builds.
    if (!fs::is_directory(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Skips files whose own name starts with a dot; the names of the folders above them are
        // not looked at.
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The extension alone picks the format: exactly ".jpg" gives a JPEG, and anything else goes to
// writePng. Missing parent folders are made here, so callers can pass any path below the output.
bool writeImageFile(const Image& image, const fs::path& path) {
    fs::create_directories(path.parent_path());
    if (path.extension() == ".jpg") return writeBytes(path.string(), smallJpeg(image));
    return writePng(image, path.string());
}

bool copyPackaged(const fs::path& from, const fs::path& out) {
    bool ok = true;
    for (const fs::path& file : filesBelow(from)) {
        fs::path target = out / fs::relative(file, from);
        fs::create_directories(target.parent_path());
        std::error_code error;
        // The overload with an error code reports a failed copy instead of throwing, so the loop
        // can go on to the remaining files.
        fs::copy_file(file, target, fs::copy_options::overwrite_existing, error);
        if (error) {
            fprintf(stderr, "%s: cannot copy: %s\n", file.c_str(), error.message().c_str());
            ok = false;
        }
    }
    return ok;
}

bool renderArt(const fs::path& from, const fs::path& out) {
    bool ok = true;
    for (const fs::path& file : filesBelow(from)) {
        if (file.extension() != ".svg") continue;
        fs::path relative = fs::relative(file, from);
        std::string name = relative.string();
        // Cuts the four characters of ".svg". What is left gets ".png" appended rather than
        // swapped in, so a dot within the name survives: "a.b.svg" becomes "a.b" and then
        // "a.b.png".
        name.resize(name.size() - 4);
        if (fs::path(name).extension() != ".jpg") name += ".png";
        Image image = renderSvg(file.string());
        if (image.empty() || !writeImageFile(image, out / name)) ok = false;
    }
    return ok;
}

std::u32string characterSetNamed(const std::string& name) {
    if (name == "numbers") return numbersCharacterSet();
    return textCharacterSet();
}

bool generateFonts(const fs::path& description, const fs::path& out) {
    auto xml = readXmlFile(description);
    // No document means no fonts to make, which is not a failure; the skies and tiles follow the
    // same rule.
    if (!xml) return true;
    bool ok = true;
    for (const QXmlObject& font : xml->objects) {
        if (font.name != "font") continue;
        GlyphStripStyle style;
        style.fontFile = FONT_FOLDER + attributeOr(font, "face", "DejaVuSans-Bold.ttf");
        // Whole-number settings are read as floats and cut toward zero, so a size of 32.9 draws at
        // 32.
        style.pixelSize = int(floatAttributeOr(font, "size", 32));
        style.cellHeight = int(floatAttributeOr(font, "cell", 48));
        style.baseline = floatAttributeOr(font, "baseline", 0.7f);
        style.rows = int(floatAttributeOr(font, "rows", 1));
        style.outline = int(floatAttributeOr(font, "outline", 3));
        style.fill = parseRgb(attributeOr(font, "fill", "ffffff"));
        style.rim = parseRgb(attributeOr(font, "rim", "1e2328"));
        Image image = renderGlyphStrip(characterSetNamed(attributeOr(font, "set", "text")), style);
        if (image.empty() || !writeImageFile(image, out / font.value)) {
            fprintf(stderr, "%s: font %s: not generated\n", description.c_str(), font.value.c_str());
            ok = false;
        }
    }
    return ok;
}

SkyStyle skyStyleOf(const QXmlObject& sky) {
    SkyStyle s;
    s.width = int(floatAttributeOr(sky, "width", 1024));
    s.height = int(floatAttributeOr(sky, "height", 512));
    s.cloudLight = parseRgb(attributeOr(sky, "cloudLight", "ffffff"));
    s.cloudShade = parseRgb(attributeOr(sky, "cloudShade", "d8e4f0"));
    s.cloudAlpha = floatAttributeOr(sky, "cloudAlpha", 0.85f);
    s.sun = parseRgb(attributeOr(sky, "sun", "0"));
    s.sunX = floatAttributeOr(sky, "sunX", 0.7f);
    s.sunY = floatAttributeOr(sky, "sunY", 0.8f);
    s.sunRadius = floatAttributeOr(sky, "sunRadius", 40);
    s.sunGlow = floatAttributeOr(sky, "sunGlow", 5);
    // The seed passes through a float, which holds whole numbers exactly only up to 16777216. A
    // seed of 16777217 would paint the same sky as 16777216.
    s.seed = uint32_t(floatAttributeOr(sky, "seed", 1));
    // Stops and cloud bands keep the order they have in the file, as nothing is sorted here. A
    // stop's colour is the element's text, its position the "at" attribute.
    for (const QXmlObject& stop : sky.objects) {
        if (stop.name == "stop") s.stops.push_back({floatAttributeOr(stop, "at", 0), parseRgb(stop.value)});
        if (stop.name == "clouds")
            s.cloudBands.push_back({floatAttributeOr(stop, "top", 0), floatAttributeOr(stop, "bottom", 0),
                                    int(floatAttributeOr(stop, "count", 0)), floatAttributeOr(stop, "size", 1)});
    }
    return s;
}

bool generateSkies(const fs::path& description, const fs::path& out) {
    auto xml = readXmlFile(description);
    if (!xml) return true;
    bool ok = true;
    for (const QXmlObject& sky : xml->objects) {
        if (sky.name != "sky") continue;
        if (!writeImageFile(paintSky(skyStyleOf(sky)), out / sky.value)) ok = false;
    }
    return ok;
}

bool generateTiles(const fs::path& catalogue, const fs::path& out) {
    auto xml = readXmlFile(catalogue);
    if (!xml) return true;
    bool ok = true;
    for (const QXmlObject& ground : xml->objects) {
        if (ground.name != "ground") continue;
        Image tile = paintGroundTile(tileShapeOf(ground));
        if (tile.empty()) {
            fprintf(stderr, "%s: ground %s: no tile painter for this name\n", catalogue.c_str(), ground.value.c_str());
            ok = false;
            // Goes on to the next ground, so one run names every ground that lacks a painter.
            continue;
        }
        // Lands in the scene folder, next to the copy of the catalogue that copyPackaged put
        // there.
        if (!writeImageFile(tile, out / "scene" / ground.value)) ok = false;
    }
    return ok;
}

// The objects' and the interface's images, each folder in pages of its own
// (fonts, skies and ground tiles stay whole: they are scanned, repeated or
// large). A packed image ships only on its page; one that must repeat is
// kept out of the pages by its folder.
bool buildAtlases(const fs::path& out) {
    // Both atlas calls get this one list, and its lines become a single index file covering both
    // folders.
    std::vector<std::string> lines;
    bool ok = buildFolderAtlas(out, "obj", {}, lines);
    ok = buildFolderAtlas(out, "menu", {"menu/font/"}, lines) && ok;
    FILE* index = std::fopen((out / ATLAS_INDEX).c_str(), "w");
    if (!index) {
        fprintf(stderr, "%s: cannot write\n", (out / ATLAS_INDEX).c_str());
        return false;
    }
    for (const std::string& line : lines) fprintf(index, "%s\n", line.c_str());
    // The file is closed before ok is looked at, so it is closed in either case. Buffered text may
    // only reach the disk in fclose, so its result counts as part of the write.
    return std::fclose(index) == 0 && ok;
}

}  // namespace

namespace {

// Written right after the output is emptied and before the first step, so a build that fails
// halfway still leaves a folder that mayEmpty accepts next time.
const char* const MARKER = ".contentgen";

// The output is emptied before each build, so a mistyped path must not cost
// anyone a folder: only an empty one, or one this tool (or the build's
// stamp) has marked, is emptied.
bool mayEmpty(const fs::path& out) {
    if (!fs::exists(out)) return true;
    if (!fs::is_directory(out)) return false;
    if (fs::is_empty(out)) return true;
    return fs::exists(out / MARKER) || fs::exists(out / ".stamp");
}

}  // namespace

bool buildContent(const fs::path& sources, const fs::path& out) {
    // Comes before anything is deleted, so a wrong source path leaves the earlier output as it
    // was.
    if (!fs::is_directory(sources / "packaged")) {
        fprintf(stderr, "%s: not a content source folder (no packaged/)\n", sources.c_str());
        return false;
    }
    if (!mayEmpty(out)) {
        fprintf(stderr, "%s: not a folder built by contentgen; refusing to empty it\n", out.c_str());
        return false;
    }
    std::error_code error;
    fs::remove_all(out, error);
    fs::create_directories(out);
    std::fclose(std::fopen((out / MARKER).c_str(), "w"));
    bool ok = copyPackaged(sources / "packaged", out);
    // The call stands to the left of && on purpose: with ok first, one failure would skip the
    // remaining steps.
    ok = renderArt(sources / "art", out) && ok;
    ok = generateFonts(sources / "generate" / "fonts.xml", out) && ok;
    ok = generateSkies(sources / "generate" / "skies.xml", out) && ok;
    ok = generateTiles(sources / "packaged" / "scene" / "grounds.xml", out) && ok;
    // Has to follow the steps that write images, since it packs what lies in the output's obj and
    // menu folders by now. shrinkPngs comes after it so that the atlas pages are there too.
    ok = buildAtlases(out) && ok;
    ok = shrinkPngs(out) && ok;
    ok = generateSounds(sources / "generate" / "sounds.xml", out) && ok;
    return ok;
}
