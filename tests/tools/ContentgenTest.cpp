// Runs the content build tool on the real sources and on broken copies of
// the built content, and reads what it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CommandRun.h"
#include "support/PackedContent.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The system's SVG and font libraries keep allocations to the end of the
// process; they are not ours to report.
CommandResult run(const std::string& arguments) {
    // The assignment in front of the program sets the variable for this one command, in shell
    // syntax. The arguments are joined on unquoted, so a path with a space in it would reach the
    // tool as two arguments.
    return runCommand(std::string("ASAN_OPTIONS=detect_leaks=0 ") + SKYFRAY_CONTENTGEN + " " + arguments);
}

// Binary mode keeps the bytes as they are, for the comparisons below. A file that cannot be opened
// reads as an empty string, not as an error, so callers that care must check that it exists first.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The folder must exist already, as a stream creates no directories.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Replaces the first occurrence of `from` in a file of the folder.
bool replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = readFile(file);
    // Returning false leaves the file untouched and lets the caller fail loudly. Otherwise a case
    // whose text no longer occurs in the content would run the check on unbroken content.
    size_t at = text.find(from);
    if (at == std::string::npos) return false;
    writeFile(file, text.replace(at, from.size(), to));
    return true;
}

// The breakage cases below rest on this one: only when untouched content passes can their exit
// code be put down to the single change each makes.
TEST(ContentgenTest, BuiltContentHasNoProblems) {
    CommandResult result = run(std::string("--check ") + SKYFRAY_CONTENT_DIR);
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Builds twice into separate folders and compares file by file, so anything that varies between
// runs, such as directory order or a time stamp, shows as a difference.
TEST(ContentgenTest, SameSourcesGiveTheSameBytes) {
    TempDir dir;
    ASSERT_EQ(run(std::string(SKYFRAY_CONTENT_SOURCES) + " " + (dir.path() / "a").string()).exitCode, 0);
    ASSERT_EQ(run(std::string(SKYFRAY_CONTENT_SOURCES) + " " + (dir.path() / "b").string()).exitCode, 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "a")) {
        if (!entry.is_regular_file()) continue;
        // The path relative to "a" is put below "b": a/menu/x.png is compared with b/menu/x.png.
        // The existence check has to come first, because a missing twin would read as empty.
        fs::path twin = dir.path() / "b" / fs::relative(entry.path(), dir.path() / "a");
        ASSERT_TRUE(fs::exists(twin)) << twin;
        EXPECT_EQ(readFile(entry.path()), readFile(twin)) << entry.path();
        ++files;
    }
    // Guards against a build that wrote next to nothing, for which the loop above would pass
    // without comparing much.
    EXPECT_GT(files, 100);
}

// The target holds a file the tool never wrote. An error code alone would not do: the file is read
// back to show that the refusal came before anything was deleted.
TEST(ContentgenTest, RefusesToEmptyAFolderItDidNotBuild) {
    TempDir dir;
    dir.write("mine/notes.txt", "keep me");
    CommandResult result = run(std::string(SKYFRAY_CONTENT_SOURCES) + " " + (dir.path() / "mine").string());
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("refusing to empty it"), std::string::npos) << result.output;
    EXPECT_EQ(dir.read("mine/notes.txt"), "keep me");
}

struct Breakage {
    const char* name;
    const char* file;  // below the content folder
    const char* from;  // text replaced; empty: the file is deleted; "!": filled with garbage
    const char* to;
    const char* reported;  // part of the expected problem line
};

// Each row makes one change to a fresh copy of the content, so the text to replace must occur
// there exactly as written, and its first occurrence is the one changed. In TilesWithAStep, for
// example, grass_up1 ends at height 80 instead of 20 while grass_flat still starts at 20, so the
// two no longer join. In SkyBandsOutOfOrder the band at 400 drops to 100, which puts it below the
// next one at 220.
const Breakage BREAKAGES[] = {
    {"MissingImage", "obj/building/bunker.png", "", "",
     "objs.xml: object building/bunker: missing image obj/building/bunker.png"},
    {"NoDestroyMask", "obj/destroy_mask.png", "", "", "objs.xml: collapse: missing image obj/destroy_mask.png"},
    {"UndecodableImage", "obj/deco/rock.png", "!", "", "image does not decode: obj/deco/rock.png"},
    {"AirplaneWithoutLowerWing", "obj/airplane/raider.5.png", "", "", "airplane lacks image obj/airplane/raider.5.png"},
    {"WeaponIconMissing", "menu/w_rocket.png", "", "",
     "objs.xml: object airplane/swift: missing image menu/w_rocket.png"},
    {"UnknownModelInMission", "mission/0/1-1-1.xml", ">gun/aa<", ">gun/flak_tower<",
     "1-1-1.xml: object gun/flak_tower: unknown model id"},
    {"TagNotLaid", "mission/0/1-1-1.xml", "x=\"guns+250\"", "x=\"nowhere+250\"", "names tag 'nowhere'"},
    {"FragmentUnknown", "obj/objs.xml", "fragment=\"stone\" blow=\"1.5\"", "fragment=\"gravel\" blow=\"1.5\"",
     "fragment 'fragment/gravel' not defined before it"},
    {"RequiredIdMissing", "obj/objs.xml", ">air_trail<", ">air_streak<", "object air_trail: required by the game"},
    {"WeaponNotDefined", "obj/objs.xml", "<weapon>flak</weapon>", "<weapon>laser</weapon>",
     "weapon 'laser' is no weapon model"},
    {"WaterAboveTheSea", "scene/shore.xml", "<ground times=\"2\">sea.png",
     "<ground>sand_up1.png</ground><ground times=\"2\">sea.png", "sea.png is water but lies 40 px above the sea"},
    {"TilesWithAStep", "scene/grounds.xml", "heights=\"60,20\">grass_up1", "heights=\"60,20,80\">grass_up1",
     "grass_up1.png does not join grass_flat.png"},
    {"SurfaceLineNotWhereHeightsSay", "scene/grounds.xml", "heights=\"20,20\">grass_flat",
     "heights=\"50,50\">grass_flat", "ground grass_flat.png: surface line at column 1"},
    {"SkyBandsOutOfOrder", "scene/sky/skies.xml", "<div speed=\"0.4\">400</div>", "<div speed=\"0.4\">100</div>",
     "sky day: div 220 is not above the band before it"},
    {"SkyBandThroughACloud", "scene/sky/skies.xml", "<div speed=\"1\">220</div>", "<div speed=\"1\">300</div>",
     "sky day: div 300 cuts through a cloud or the sun's glow"},
    {"NoPlayer", "mission/0/1-1-1.xml", " player=\"1\"", "", "needs exactly one player object, has 0"},
    {"BeyondTheTerrain", "scene/coast.xml", "x2=\"s_coast+1260\"", "x2=\"s_coast+1300\"",
     "position 's_coast+1300' lies outside the terrain laid before it"},
    {"NoBase", "scene/home_base.xml", "tag=\"base_end\"", "tag=\"runway_end\"", "no base area"},
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class ContentgenBreakageTest : public ::testing::TestWithParam<Breakage> {};

// Copies the built content, breaks the copy as the row says and expects the check to fail with the
// row's message. The shared content is never touched, so cases can run in any order.
TEST_P(ContentgenBreakageTest, IsReportedWithFileAndElement) {
    const Breakage& b = GetParam();
    TempDir dir;
    fs::copy(SKYFRAY_CONTENT_DIR, dir.path() / "content", fs::copy_options::recursive);
    fs::path target = dir.path() / "content" / b.file;
    // An image that was packed has no file of its own, so deleting goes through the content
    // helpers instead of a plain remove. Asserting that the image is found first keeps a misspelt
    // name from passing as a missing image.
    if (std::string(b.from).empty()) {
        ASSERT_FALSE(contentImageFile(dir.path() / "content", b.file).empty());
        removeContentImage(dir.path() / "content", b.file);
    } else if (std::string(b.from) == "!")
        writeFile(target, "not an image at all");
    else
        ASSERT_TRUE(replaceIn(target, b.from, b.to)) << b.from;
    CommandResult result = run("--check " + (dir.path() / "content").string());
    // Exactly 1, not just any failure: a shell gives 127, for example, when it cannot find the
    // program.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find(b.reported), std::string::npos) << result.output;
}

// The row's name becomes the end of the test's name, so it must be unique and made of letters and
// digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, ContentgenBreakageTest, ::testing::ValuesIn(BREAKAGES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContentgenTest, FontImagesMatchTheirCharacterSets) {
    // Swapping two font images makes both counts wrong.
    TempDir dir;
    fs::copy(SKYFRAY_CONTENT_DIR, dir.path() / "content", fs::copy_options::recursive);
    fs::path font = dir.path() / "content" / "menu" / "font";
    // The target exists already, and without overwrite_existing the copy would throw. Only
    // font_text.png changes; font_numbers.png stays as it was.
    fs::copy_file(font / "font_numbers.png", font / "font_text.png", fs::copy_options::overwrite_existing);
    CommandResult result = run("--check " + (dir.path() / "content").string());
    EXPECT_NE(result.output.find("menu/font/font_text.png: font: "), std::string::npos) << result.output;
    // Looked for apart from the file name, because the number of glyphs found stands between the
    // two parts of the message.
    EXPECT_NE(result.output.find("glyphs for a character set of 73"), std::string::npos) << result.output;
}

}  // namespace
