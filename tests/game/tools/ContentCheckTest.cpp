// The content check and the contact sheets, run in-process on the real GL
// layer over a content folder on disk.
#include "game/tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "game/tools/ContentTools.h"
#include "platform/common/ContentFolder.h"
#include "platform/gl/GlDrawingLayer.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/GlTestContext.h"
#include "support/PackedContent.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Replaces the first occurrence only, so the search text must be long enough to single out the
// intended element. Text that is not found fails the test, since an edit that changed nothing
// would leave the copy undamaged.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    // A failed ASSERT returns from this helper only. The caller carries on, with the test already
    // marked as failed.
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    s.replace(at, from.size(), to);
    // The stream is a temporary, closed at the end of the statement, so the new text is on disk
    // before anything reads the file again.
    std::ofstream(file, std::ios::trunc) << s;
}

// Gives names relative to the content root, such as "scene/coast.xml". The iterator does not
// descend, so scene/sky is left out, and grounds.xml is skipped because it is the tile catalogue
// and not a scene.
std::vector<std::string> sceneFilesOf(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(root / "scene")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".xml" && name != "grounds.xml") files.push_back("scene/" + name);
    }
    // Directory order is unspecified. Sorting gives the check the same order on each run and
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the check inside an open GL frame. SetUp makes the layer and begins the frame, check() or
// attach() then plugs in a content folder, and TearDown undoes it in reverse. The GL context is a
// member declared before the layer, so it outlives it.
class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl);
        layer = std::make_unique<platform::GlDrawingLayer>(gl.width(), gl.height());
        layer->beginFrame(gl.width(), gl.height());
    }
    // Textures are released first, while the layer and its context still exist. The layer is null
    // if SetUp stopped before making it, hence the test before ending the frame.
    void TearDown() override {
        QBitmap::releaseTextures();
        if (layer) layer->endFrame();
        layer.reset();
    }

    // Only the address of the folder is passed on, so the folder must live until the check or the
    // gallery has finished with it.
    void attach(platform::ContentFolder& folder) {
        m_attached.attach(platform::Platform{&host, layer.get(), nullptr, &folder, nullptr});
    }

    // The problems of the folder, one line each.
    std::vector<std::string> check(const fs::path& root) {
        // The second argument receives the folder's own messages, which are dropped here. Only
        // what the check reports itself is compared.
        platform::ContentFolder folder(root.string(), [](std::string_view) {});
        attach(folder);
        std::vector<std::string> lines;
        // The return value counts problems and the callback receives lines. A group of like
        // problems has fewer lines than problems, so the count may exceed the lines but never fall
        // below them.
        const int count = runContentCheck(sceneFilesOf(root), [&](const std::string& line) { lines.push_back(line); });
        // Problems alike but for their numbers share their last line.
        EXPECT_GE(count, int(lines.size()));
        // The two must agree on whether there is anything to report: no problems without a line,
        // and no line without a problem.
        EXPECT_EQ(count == 0, lines.empty());
        return lines;
    }

    // Declared first and so destroyed last, after everything that draws through it.
    GlTestContext gl{64, 64};
    AttachedPlatform m_attached;
    FakeHost host;
    std::unique_ptr<platform::GlDrawingLayer> layer;
};

// Ends each line with a newline, so an expected text that ends in one also pins the end of its
// line. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Comparing the text instead of a count prints the problems themselves on failure. The tests on
// damaged copies build on this result: in content without problems, a reported line stems from the
// damage.
TEST_F(ContentCheckTest, TheBuiltContentHasNoProblems) { EXPECT_EQ(joined(check(SKYFRAY_CONTENT_DIR)), ""); }

// A copy of the built content with one fault of each kind the check knows.
TEST_F(ContentCheckTest, ABrokenCopyGetsOneLinePerProblemNamingFileAndElement) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    // All edits go to this copy, as the built content is shared by the other tests.
    fs::copy(SKYFRAY_CONTENT_DIR, root, fs::copy_options::recursive);
    // The three removed images belong to a model, the controls and the screens, and the report
    // names a different user for each. The boat's image gives two lines, one for its model and one
    // for the mission that uses it.
    removeContentImage(root, "obj/ship/patrol_boat.png");
    removeContentImage(root, "menu/b3.png");
    removeContentImage(root, "mission/mission.png");
    // Puts unsuitable pictures under valid names: one whose top and bottom rows are not clear
    // where a stretched button is expected, and one that splits into a single glyph where the font
    // needs 11.
    copyContentImage(root, "menu/pause_bg.png", "menu/help/button.png");
    copyContentImage(root, "menu/star_on.png", "menu/font/font_numbers.png");
    // The new tile reuses a good image, so only the heights given to it in grounds.xml are at odds
    // with its neighbour.
    fs::copy_file(root / "scene/sand_flat.png", root / "scene/sand_step.png");
    replaceIn(root / "scene/grounds.xml", "</grounds>",
              "<ground surface=\"sand\" heights=\"20,20,60\">sand_step.png</ground>\n</grounds>");
    // Nothing has to register this scene, since check() lists the scene folder afresh. The second
    // tile is expected at x 320, where the first one ends. The unknown vehicle shows that an
    // object in a scene is checked as well as one in a mission.
    std::ofstream(root / "scene/stepped.xml") << "<scene>\n<ground>sand_flat.png</ground>\n"
                                                 "<ground>sand_step.png</ground>\n"
                                                 "<object x=\"100\">vehicle/hovercraft</object>\n</scene>\n";
    // The row lies far below the image's last one, so it is cut to the image height of 512 and
    // reported.
    replaceIn(root / "scene/sky/skies.xml", "<div speed=\"1\">220</div>", "<div speed=\"1\">5000</div>");
    replaceIn(root / "mission/0/1-1-1.xml", "gun/aa", "gun/laser");
    replaceIn(root / "mission/0/1-1-1.xml", "<brief>First patrol", "<brief>First patrol: dawn");
    // An optional target needs a way for the mission to end without it, and this one gets none.
    replaceIn(root / "mission/0/1-1-1.xml", "mission=\"destroy\">building/radar",
              "mission=\"destroy\" optional=\"3\">building/radar");
    // Takes away the text for the third star, which the report then misses by its number.
    replaceIn(root / "mission/0/1-1-3.xml", "<brief2>Win the fight without landing to reload</brief2>", "");
    // The report places the end of the route at 209918, which is the tag's position of 109919 plus
    // the offset of 99999.
    replaceIn(root / "mission/0/1-1-4.xml", "targetX=\"sea2+1100\"", "targetX=\"sea2+99999\"");
    // Without the arc, the first model carrying it, the artillery barrel, may turn all the way
    // round.
    replaceIn(root / "obj/objs.xml", "aim=\"0 90\" ", "");
    // One file gives three faults. The first pin's x of 1.2 is beyond the map's right edge at 1.
    // Page 1 lists four missions, so 1-1-5 is on no page. Page 5 lists one mission, so 1-5-1 is
    // looked for and does not load.
    std::ofstream(root / "mission/0/1.xml", std::ios::trunc)
        << "<campaign><page><mission x=\"1.2\" y=\"0.6\"/><mission/><mission/><mission/></page><page/><page/><page/>"
           "<page><mission x=\"0.5\" y=\"0.4\"/></page></campaign>\n";

    const std::string report = joined(check(root));
    // Neighbouring literals without a comma between them form one entry. Each entry ends in a
    // newline, so extra text after the expected line fails the match.
    for (const char* line : {
             "obj: model \"ship/patrol_boat\": no image \"obj/ship/patrol_boat.png\"\n",
             "obj/ship/patrol_boat.png: image missing (mission/0/1-1-1.xml)\n",
             "menu/b3.png: image missing (the controls)\n",
             "mission/mission.png: image missing (the screens)\n",
             "menu/help/button.png: the top and bottom pixel rows must be clear (it is stretched by its halves)\n",
             "menu/font/font_numbers.png: 1 glyphs for a character set of 11\n",
             "scene/stepped.xml: ground: tile \"sand_step.png\" at x 320 starts -40 px off where \"sand_flat.png\" "
             "ends\n",
             "scene/stepped.xml: object: unknown id \"vehicle/hovercraft\"\n",
             "scene/sky/skies.xml: sky \"day\": \"div\" 5000 is out of range 0 to 512 (cut to 512)\n",
             "mission/0/1-1-1.xml: object: unknown id \"gun/laser\"\n",
             "mission/0/1-5-1.xml: mission: does not load\n",
             "mission/0/1.xml: page 1: mission 1: pin off the map image\n",
             "mission/0/1-1-5.xml: mission: on no page of the campaign map, so never reached\n",
             "mission/0/1-1-1.xml: brief: \"First patrol: dawn\" has ':', which the font lacks\n",
             "mission/0/1-1-1.xml: object: optional \"building/radar\" at x 14220 can be neither given up nor get "
             "away: without \"noreload\" or \":stop\" the mission cannot end unless it is destroyed\n",
             "mission/0/1-1-3.xml: brief2: star 3 has no line telling what earns it\n",
             "mission/0/1-1-4.xml: object: the route of \"ship/cargo\" ends at x 209918, off the terrain\n",
             "obj: model \"gun/artillery_barrel\": aims by turning its whole image, so it can hang upside down: give "
             "it the type \"swivel\" or an aim arc within -90 to 90 degrees (a fixed base and a barrel part)\n",
         }) {
        // A plain search, so the order of the report does not matter. On failure the whole report
        // is printed, which shows a line that was merely reworded.
        EXPECT_NE(report.find(line), std::string::npos) << line << "in:\n" << report;
    }
}

// One damage done to a copy of the built content, and the line the check
// must then give. Each would crash, hang, exhaust memory or pass unheard in
// a game that trusted its files.
struct Damage {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    // Receives the root of a fresh copy and may change, add or remove files below it.
    std::function<void(const fs::path& root)> apply;
    // Searched for as part of the report. Entries that stop early or start in the middle leave out
    // numbers or names that depend on the content.
    const char* line;
};

// Reserves the full length first, so that a hundred thousand copies are appended without growing
// the string again and again. The count must not be negative, as it is converted to an unsigned
// size.
std::string repeated(const std::string& text, int times) {
    std::string all;
    all.reserve(text.size() * size_t(times));
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Replaces all of the file's text, or creates the file if there is none.
void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

// A mission object, and the first mission's text with it added.
void addToMission(const fs::path& root, const std::string& object) {
    // Goes in just before the closing tag, after the mission's own scenes, so that positions such
    // as "guns+300" can refer to tags already read.
    replaceIn(root / "mission/0/1-1-1.xml", "</mission>", object + "\n</mission>");
}

// Built on the first call and kept for the rest of the run. A new damage needs only a new entry
// here, since each entry becomes a test of its own.
const std::vector<Damage>& damages() {
    static const std::vector<Damage> table = {
        {"SelfAttachment",
         [](const fs::path& r) {
             // The object's id stands as text after its children, so matching the id with the
             // closing tag puts the new attach inside that object.
             replaceIn(r / "obj/objs.xml", "ship/patrol_boat</object>",
                       "<attach x=\"0\" y=\"0\">ship/patrol_boat</attach>ship/patrol_boat</object>");
         },
         "obj/objs.xml: object \"ship/patrol_boat\": attach \"ship/patrol_boat\" leads back to \"ship/patrol_boat\" "
         "(dropped)"},
        {"AttachmentCycle",
         [](const fs::path& r) {
             // Neither object names itself: loop/a holds loop/b, which holds loop/a. Only the link
             // that closes the ring is dropped, and it is reported at loop/b.
             replaceIn(r / "obj/objs.xml", "</objects>",
                       "<object><attach x=\"0\" y=\"0\">loop/b</attach>loop/a</object>\n"
                       "<object><attach x=\"0\" y=\"0\">loop/a</attach>loop/b</object>\n</objects>");
         },
         "obj/objs.xml: object \"loop/b\": attach \"loop/a\" leads back to \"loop/b\" (dropped)"},
        {"SplashLeadingBackToItself",
         [](const fs::path& r) {
             replaceIn(r / "obj/objs.xml", "effect/splash</object>",
                       "<attach x=\"0\" y=\"0\">effect/splash</attach>effect/splash</object>");
         },
         "obj/objs.xml: object \"effect/splash\": attach \"effect/splash\" leads back to \"effect/splash\" (dropped)"},
        {"AttachNested100000Deep",
         [](const fs::path& r) {
             // The attach elements are never closed, so each one lies inside the one before it.
             // Compare TenThousandAttachChildren, where they are closed and lie side by side.
             addToMission(r,
                          "<object x=\"guns+300\">gun/aa" + repeated("<attach x=\"0\">gun/aa", 100000) + "</object>");
         },
         "mission/0/1-1-1.xml: attach \"gun/aa\": attach nested more than 8 deep (the deeper ones skipped)"},
        {"SkyNested100000Deep",
         [](const fs::path& r) { replaceIn(r / "scene/sky/skies.xml", "</skies>", repeated("<x>", 100000)); },
         "scene/sky/skies.xml: x: not a sky (ignored)"},
        {"DistinctNamesNested20000Deep",
         [](const fs::path& r) {
             // The closing tags are built in reverse, from n19999 down to n0, so the file is well
             // formed and its depth is the only thing unusual about it. The report names just the
             // outermost element.
             std::string open, close;
             for (int i = 0; i < 20000; ++i) open += "<n" + std::to_string(i) + ">";
             for (int i = 19999; i >= 0; --i) close += "</n" + std::to_string(i) + ">";
             replaceIn(r / "scene/sky/skies.xml", "</skies>", open + close + "</skies>");
         },
         "scene/sky/skies.xml: n0: not a sky (ignored)"},
        {"PlayerHitpoints",
         [](const fs::path& r) {
             // 1.8e38 still fits a float, but twice that does not. The speed is part of the search
             // text to single out the player's plane.
             replaceIn(r / "obj/objs.xml", "hitpoints=\"20\" speed=\"0.8\"", "hitpoints=\"1.8e38\" speed=\"0.8\"");
         },
         "obj/objs.xml: object \"airplane/hellcat\": \"hitpoints\" 1.8e+38 is out of range 0 to 1e+06 (cut to 1e+06)"},
        {"EnemySpeed",
         [](const fs::path& r) {
             // The value is given on the mission's object and not in objs.xml, so this covers the
             // range check on attributes a mission overrides.
             addToMission(r, "<object x=\"guns+900\" y=\"200\" speed=\"1e8\">airplane/enemy_fighter</object>");
         },
         "mission/0/1-1-1.xml: object \"airplane/enemy_fighter\": \"speed\" 1e+08 is out of range 0 to 100 (cut to "
         "100)"},
        {"NegativeSmokeDelay",
         [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "delay=\"0.03\"", "delay=\"-1\""); },
         "obj/objs.xml: smoke \"smoke_trail\": \"delay\" -1 is out of range 0 to 3600 (cut to 0)"},
        {"GroundTimesMillion",
         [](const fs::path& r) {
             // The expected line stops before the upper limit, which is therefore not fixed by
             // this test.
             replaceIn(r / "scene/coast.xml", "<ground times=\"2\">", "<ground times=\"1000000\">");
         },
         "scene/coast.xml: ground \"grass_flat.png\": \"times\" 1e+06 is out of range 0 to"},
        {"GroundTimesBeyondInt",
         [](const fs::path& r) {
             // 2000000000 itself fits a 32-bit int, but multiplied by a tile width of even 2 it no
             // longer does.
             replaceIn(r / "scene/coast.xml", "<ground times=\"2\">", "<ground times=\"2000000000\">");
         },
         "scene/coast.xml: ground \"grass_flat.png\": \"times\" 2e+09 is out of range 0 to"},
        {"AreaDensity",
         [](const fs::path& r) { replaceIn(r / "scene/coast.xml", "density=\"0.8\"", "density=\"100000\""); },
         "scene/coast.xml: area: \"density\" 100000 is out of range 0 to 100 (cut to 100)"},
        {"PositionBeyondInt",
         [](const fs::path& r) { replaceIn(r / "mission/0/1-1-1.xml", "x=\"guns+250\"", "x=\"guns+2147483000\""); },
         "mission/0/1-1-1.xml: object \"gun/aa\": \"x\" 2.14748e+09 is out of range -1e+07 to 1e+07 (cut to 1e+07)"},
        {"DelayBeyondInt",
         [](const fs::path& r) {
             // Adds the attribute to one gun, picked out by its position. The delay is capped at
             // 3600.
             replaceIn(r / "mission/0/1-1-1.xml", "x=\"guns+760\"", "x=\"guns+760\" delay=\"1e30\"");
         },
         "mission/0/1-1-1.xml: object \"gun/aa\": \"delay\" 1e+30 is out of range 0 to 3600 (cut to 3600)"},
        {"TimeBeyondInt", [](const fs::path& r) { replaceIn(r / "obj/weapon.xml", "time=\"0.75\"", "time=\"1e30\""); },
         "obj/weapon.xml: weapon \"machinegun\": \"time\" 1e+30 is out of range 0 to 3600 (cut to 3600)"},
        {"AmmoAtIntMax",
         [](const fs::path& r) { replaceIn(r / "obj/weapon.xml", "ammo=\"4\"", "ammo=\"2147483647\""); },
         "obj/weapon.xml: weapon \"bomb\": \"ammo\" 2.14748e+09 is out of range -1 to 100000 (cut to 100000)"},
        {"DensityBeyondInt",
         [](const fs::path& r) { replaceIn(r / "scene/coast.xml", "density=\"0.8\"", "density=\"1e30\""); },
         "scene/coast.xml: area: \"density\" 1e+30 is out of range 0 to 100 (cut to 100)"},
        {"HeightsBeyondInt",
         [](const fs::path& r) {
             // 3e9 is above the largest 32-bit int, 2147483647, so it has to be cut before it is
             // converted to one.
             replaceIn(r / "scene/grounds.xml", "heights=\"60,20\">sand_up1", "heights=\"3e9,20\">sand_up1");
         },
         "scene/grounds.xml: ground: tile \"sand_up1.png\": \"heights\" 3e+09 is out of range -10000 to 10000 (cut to "
         "10000)"},
        {"SkyRowAtIntMax",
         [](const fs::path& r) { replaceIn(r / "scene/sky/skies.xml", ">220</div>", ">2147483647</div>"); },
         "scene/sky/skies.xml: sky \"day\": \"div\" 2.14748e+09 is out of range 0 to"},
        {"Sky100000Bands",
         [](const fs::path& r) {
             // The sky's closing tag is part of the match, which keeps the new bands inside this
             // sky. Those past the 64th are ignored.
             replaceIn(r / "scene/sky/skies.xml", "<div speed=\"1\">220</div></sky>",
                       repeated("<div>1</div>", 100000) + "</sky>");
         },
         "scene/sky/skies.xml: sky \"day\": more than 64 bands (the rest ignored)"},
        {"Mission2000Scenes", [](const fs::path& r) { addToMission(r, repeated("<scene>open_sea</scene>", 2000)); },
         "mission/0/1-1-1.xml: scene: more than 100 scenes in the mission (the rest skipped)"},
        {"TransitionsBeyondTheBlockLimit",
         [](const fs::path& r) {
             // 3000 pairs make 6000 tiles, more than the limit of 5000 before a single transition
             // between grass and sand is counted.
             replaceIn(r / "scene/coast.xml", "</scene>",
                       repeated("<ground>grass_flat.png</ground><ground>sand_flat.png</ground>", 3000) + "</scene>");
         },
         "scene/coast.xml: ground \"grass_flat.png\": the terrain has 5000 blocks already (the rest skipped)"},
        {"UnknownTagInAMission",
         [](const fs::path& r) { replaceIn(r / "mission/0/1-1-1.xml", "x=\"island+870\"", "x=\"nowhere+870\""); },
         "mission/0/1-1-1.xml: position \"nowhere+870\": no ground so far carries the tag \"nowhere\""},
        {"MalformedPositionInAMission",
         [](const fs::path& r) { replaceIn(r / "mission/0/1-1-1.xml", "x=\"island+870\"", "x=\"island++\""); },
         "mission/0/1-1-1.xml: position \"island++\": not a tag and a whole number after + or -"},
        {"Mission2000Briefs",
         [](const fs::path& r) { addToMission(r, repeated("<brief2>Sink every boat</brief2>", 2000)); },
         "mission/0/1-1-1.xml: brief2: more than 10 lines of brief2 in the mission (the rest skipped)"},
        {"Mission100000Objects",
         [](const fs::path& r) { addToMission(r, repeated("<object x=\"guns+300\">gun/aa</object>", 100000)); },
         "mission/0/1-1-1.xml: object: more than 10000 objects in the mission (the rest skipped)"},
        {"Scene100000Areas",
         [](const fs::path& r) {
             // Appended at the end of the scene, where the tag s_coast is already known, so the
             // positions are valid and only the number of areas is at fault.
             replaceIn(r / "scene/coast.xml", "</scene>",
                       repeated("<area x1=\"s_coast+0\" x2=\"s_coast+400\">deco/cloud</area>", 100000) + "</scene>");
         },
         "scene/coast.xml: area: more than 500 areas in the mission (the rest skipped)"},
        {"SkyRepeated",
         [](const fs::path& r) {
             // Of the 2000 repeats, three get a line of their own and the last of these lines
             // carries the count of the other 1997.
             replaceIn(r / "scene/sky/skies.xml", "</skies>",
                       repeated("<sky name=\"day\"><div>100</div></sky>", 2000) + "</skies>");
         },
         "scene/sky/skies.xml: sky \"day\": defined again (the first is used) (and 1997 more like it)"},
        {"SkyWithoutBands",
         [](const fs::path& r) {
             // Removes both of the sky's bands but keeps the sky, which is then drawn as one
             // piece.
             replaceIn(r / "scene/sky/skies.xml", "<div speed=\"0.4\">400</div><div speed=\"1\">220</div>", "");
         },
         "scene/sky/skies.xml: sky \"day\": no \"div\" (the whole image is one band)"},
        {"OptionalZero",
         [](const fs::path& r) {
             // Zero is reported instead of being taken as "not optional", and the gun stays a
             // target the mission needs.
             replaceIn(r / "mission/0/1-1-1.xml", "x=\"guns+760\" hitpoints=\"0.6\" mission=\"destroy\"",
                       "x=\"guns+760\" hitpoints=\"0.6\" mission=\"destroy\" optional=\"0\"");
         },
         "mission/0/1-1-1.xml: object \"gun/aa\": \"optional\" 0 is not 1, 2 or 3 (a target the mission needs)"},
        {"UnknownTypeWord", [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "stand swivel", "stnad swivel"); },
         "obj/objs.xml: object \"gun/boat_gun_barrel\": type word \"stnad\" is unknown (ignored)"},
        {"KillSoundOfNoSound",
         [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "killsound=\"explosion\"", "killsound=\"explosin\""); },
         "sounds/explosin: sound missing (nothing plays)"},
        {"SoundGarbage", [](const fs::path& r) { writeFile(r / "sounds/hit.ogg", "OggS garbage"); },
         "sounds/hit: sound: "},
        {"NegativePlayerSpeed",
         [](const fs::path& r) {
             // The minus sign alone makes the fault, and the message gives the reason for an
             // airplane instead of a plain range.
             replaceIn(r / "obj/objs.xml", "hitpoints=\"20\" speed=\"0.8\"", "hitpoints=\"20\" speed=\"-0.8\"");
         },
         "obj/objs.xml: object \"airplane/hellcat\": \"speed\" -0.8: an airplane flies forward (cut to 0)"},
        {"NegativeHitSize", [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "hitsize=\"", "hitsize=\"-"); },
         ": a negative size (cut to 0)"},
        {"TenThousandAttachChildren",
         [](const fs::path& r) {
             // Each attach is closed, so all 10000 are children of one object at depth one. The
             // depth limit of 8 does not stop them; the limit of 64 parts does.
             addToMission(
                 r, "<object x=\"guns+300\">gun/aa" + repeated("<attach x=\"0\">gun/aa</attach>", 10000) + "</object>");
         },
         "mission/0/1-1-1.xml: object \"gun/aa\": more than 64 attached parts (the rest dropped)"},
        {"SceneTagTwice", [](const fs::path& r) { addToMission(r, "<scene tag=\"island\">open_sea</scene>"); },
         "mission/0/1-1-1.xml: scene \"open_sea\": tag \"island\" given again"},
        {"GroundTagTwiceInAScene",
         [](const fs::path& r) {
             // A second ground with the same tag would leave open which of the two a position such
             // as "s_coast+300" means.
             replaceIn(r / "scene/coast.xml", "</scene>", "<ground tag=\"s_coast\">grass_flat.png</ground></scene>");
         },
         "scene/coast.xml: ground \"grass_flat.png\": tag \"s_coast\" given again in this scene"},
        {"Scene100000Objects",
         [](const fs::path& r) {
             // The objects stand in the scene file but count toward the mission's limit of 10000,
             // the same one that Mission100000Objects meets with objects of its own.
             replaceIn(r / "scene/coast.xml", "</scene>",
                       repeated("<object x=\"s_coast+300\">deco/cloud</object>", 100000) + "</scene>");
         },
         "scene/coast.xml: object: more than 10000 objects in the mission (the rest skipped)"},
        {"NegativePlayerBaseHeight",
         [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "baseheight=\"8\"", "baseheight=\"-8\""); },
         "obj/objs.xml: object \"airplane/hellcat\": \"baseheight\" -8: a plane's height above its wheels is not "
         "negative"},
        {"PlayerWingsAboveThePlane",
         [](const fs::path& r) { replaceIn(r / "obj/objs.xml", "wingsy=\"0.52\"", "wingsy=\"5.2\""); },
         "obj/objs.xml: object \"airplane/hellcat\": \"wingsy\" 5.2 is out of range 0 to 1 (cut to 1)"},
        {"MalformedHeights",
         [](const fs::path& r) {
             // One bad entry spoils the list: the message quotes all of "60,x", not just the x.
             replaceIn(r / "scene/grounds.xml", "heights=\"60,20\">sand_up1", "heights=\"60,x\">sand_up1");
         },
         "scene/grounds.xml: ground \"sand_up1.png\": \"heights\" \"60,x\" is not a list of numbers"},
        {"AreaWithoutX2",
         [](const fs::path& r) {
             replaceIn(r / "scene/coast.xml", "</scene>", "<area x1=\"s_coast+0\">deco/cloud</area></scene>");
         },
         "scene/coast.xml: area: no \"x2\" (nothing placed)"},
        {"AreaBackwards",
         [](const fs::path& r) {
             // Both ends are valid positions on their own; only their order is wrong. Nothing is
             // placed, and the ends are not swapped.
             replaceIn(r / "scene/coast.xml", "</scene>",
                       "<area x1=\"s_coast+400\" x2=\"s_coast+100\">deco/cloud</area></scene>");
         },
         "scene/coast.xml: area: \"x2\" s_coast+100 lies left of \"x1\" s_coast+400 (nothing placed)"},
        {"NotANumber", [](const fs::path& r) { replaceIn(r / "obj/weapon.xml", "ammo=\"4\"", "ammo=\"four\""); },
         "obj/weapon.xml: weapon \"bomb\": \"ammo\" \"four\" is not a number (read as 0)"},
        {"CampaignPinWithoutX",
         [](const fs::path& r) {
             // Drops the x and keeps the y, since one missing coordinate is enough. The expected
             // text starts after the page and mission numbers, which depend on where this pin
             // stands in the file.
             replaceIn(r / "mission/0/1.xml", "<mission x=\"0.7\" y=\"0.82\" extra=\"1\"/>",
                       "<mission y=\"0.82\" extra=\"no\"/>");
         },
         ": no \"x\" or \"y\" (its pin stands at the map's corner)"},
        {"CampaignBadExtra",
         [](const fs::path& r) {
             // Here the pin keeps both coordinates, so the odd "extra" is the only thing left to
             // report.
             replaceIn(r / "mission/0/1.xml", "<mission x=\"0.7\" y=\"0.82\" extra=\"1\"/>",
                       "<mission x=\"0.7\" y=\"0.82\" extra=\"no\"/>");
         },
         ": \"extra\" \"no\": any \"extra\" makes it an extra mission; write \"1\""},
        {"AtlasPlacePastItsPage",
         [](const fs::path& r) {
             // The first place's x, wherever the packing put it, far past the page.
             replaceIn(r / "atlas.txt", "obj/air_trail obj/atlas-0 ", "obj/air_trail obj/atlas-0 99999");
         },
         "atlas.txt: line 1: \"obj/air_trail\" reaches past its page (missing but for a file of its own)"},
        {"ResourcesKeyTwice",
         [](const fs::path& r) { writeFile(r / "resources.txt", "name: Skyfray\nname: Again\ncontent: 1\n"); },
         "resources.txt: line 2: \"name\" again: the lines from here on are not read"},
        {"FontTextMissing", [](const fs::path& r) { fs::remove(r / "menu/font/font_text.png"); },
         "menu/font/font_text.png: image missing (the fonts)"},
        {"FontTitleGarbage", [](const fs::path& r) { writeFile(r / "menu/font/font_title.png", "\x89PNG garbage"); },
         "menu/font/font_title.png: image missing (the fonts)"},
        {"WeaponFileEmpty", [](const fs::path& r) { writeFile(r / "obj/weapon.xml", ""); },
         "obj/weapon.xml: weapons: no weapon model in the file (every machine flies unarmed)"},
        {"WeaponFileGarbage", [](const fs::path& r) { writeFile(r / "obj/weapon.xml", "\x01\xff<<>>\"garbage"); },
         "obj/weapon.xml: weapons: no weapon model in the file (every machine flies unarmed)"},
        {"WeaponFileMissing", [](const fs::path& r) { fs::remove(r / "obj/weapon.xml"); },
         "obj/weapon.xml: weapons: file missing (every machine flies unarmed)"},
        {"SkyFileEmpty", [](const fs::path& r) { writeFile(r / "scene/sky/skies.xml", ""); },
         "scene/sky/skies.xml: : the root element is not \"skies\" (every sky is one band)"},
        {"SkyFileTruncated", [](const fs::path& r) { writeFile(r / "scene/sky/skies.xml", "<skies>\n<sky name=\"da"); },
         "scene/sky/skies.xml: sky \"day\": not in the file (one band)"},
        {"SkyFileGarbage", [](const fs::path& r) { writeFile(r / "scene/sky/skies.xml", "PNG\x89\x01garbage<"); },
         "scene/sky/skies.xml: : the root element is not \"skies\" (every sky is one band)"},
        {"CampaignFileGarbage", [](const fs::path& r) { writeFile(r / "mission/0/1.xml", "<page\"><<x"); },
         "mission/0/1.xml: page\"><<x: the root element is not \"campaign\""},
        {"MissingScene",
         [](const fs::path& r) {
             // The mission refers to a scene that has no file, and the report quotes the name as
             // the mission gives it.
             replaceIn(r / "mission/0/1-1-1.xml", "<scene>shore</scene>", "<scene>nowhere</scene>");
         },
         "mission/0/1-1-1.xml: scene: \"nowhere\" cannot be loaded"},
        {"UnknownWeapon",
         [](const fs::path& r) {
             // The match runs through both weapons up to the id, so that only the player's plane
             // is changed. The unknown weapon is left out and the plane itself stays.
             replaceIn(r / "obj/objs.xml", "<weapon>bomb</weapon><weapon>machinegun</weapon>airplane/hellcat",
                       "<weapon>nonesuch</weapon><weapon>machinegun</weapon>airplane/hellcat");
         },
         "obj/objs.xml: object \"airplane/hellcat\": weapon \"nonesuch\" is no weapon model (left out)"},
        {"UnknownAttachment",
         [](const fs::path& r) { replaceIn(r / "obj/objs.xml", ">gun/boat_gun</attach>", ">gun/nonesuch</attach>"); },
         "obj/objs.xml: object \"ship/patrol_boat\": attach \"gun/nonesuch\" is not defined (it and the parts after it "
         "dropped)"},
        {"UnknownAttachmentInMission",
         [](const fs::path& r) {
             // The outer gun is valid, so the line must come from checking the part attached to
             // it.
             addToMission(r, "<object x=\"guns+300\">gun/aa<attach x=\"0\">gun/nonesuch</attach></object>");
         },
         "mission/0/1-1-1.xml: attach: unknown id \"gun/nonesuch\""},
        {"TwoPlayers",
         [](const fs::path& r) { addToMission(r, "<object x=\"base+300\" player=\"1\">airplane/hellcat</object>"); },
         "mission/0/1-1-1.xml: object \"airplane/hellcat\": a second object with \"player\" (skipped)"},
        {"UnknownRole",
         [](const fs::path& r) {
             // The role stands behind the position and hitpoints in the match, as "destroy" alone
             // would find the first target of the mission instead.
             replaceIn(r / "mission/0/1-1-1.xml", "x=\"guns+760\" hitpoints=\"0.6\" mission=\"destroy\"",
                       "x=\"guns+760\" hitpoints=\"0.6\" mission=\"explode\"");
         },
         "mission/0/1-1-1.xml: object \"gun/aa\": unknown role \"explode\" (no objective)"},
        // A brief must name every kind of target its star waits for.
        {"BriefLeavesOutAKind",
         [](const fs::path& r) { replaceIn(r / "mission/0/1-1-1.xml", "the two AA guns, the radar", "the radar"); },
         "mission/0/1-1-1.xml: brief2 1: names 2 of the 3 kinds of target of its star (not named: AA gun)"},
        {"OptionalStarGainsAKindItsBriefLacks",
         [](const fs::path& r) {
             // Star 2 already had one kind, which its brief names. The truck makes two, so the
             // brief now names 1 of 2.
             addToMission(r, "<object x=\"guns+300\" mission=\"destroy\" optional=\"2\">vehicle/truck</object>");
         },
         "mission/0/1-1-1.xml: brief2 2: names 1 of the 2 kinds of target of its star (not named: truck)"},
        {"ProtectedKindCounts",
         [](const fs::path& r) {
             // Targets to protect count like those to destroy. Star 3 had no kind of target
             // before, so its brief names 0 of 1.
             addToMission(r, "<object x=\"guns+300\" mission=\"protect\" optional=\"3\">ship/cargo</object>");
         },
         "mission/0/1-1-1.xml: brief2 3: names 0 of the 1 kinds of target of its star (not named: supply ship)"},
    };
    return table;
}

// GoogleTest finds this by argument-dependent lookup, which needs it in the same namespace as
// Damage. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// The base already derives from testing::Test, so only the parameter interface is added, and the
// GL setup and check() are shared with the tests above.
class DamagedContentTest : public ContentCheckTest, public ::testing::WithParamInterface<Damage> {};

// The check over the damaged copy ends, and names the damage; nothing else
// of the content suffers for it.
TEST_P(DamagedContentTest, TheCheckNamesTheDamage) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    fs::copy(SKYFRAY_CONTENT_DIR, root, fs::copy_options::recursive);
    // Each test damages a copy of its own, so damages never add up. If the text to replace is gone
    // from the content, the failure comes from this step and not only from the search below.
    GetParam().apply(root);
    const std::string report = joined(check(root));
    EXPECT_NE(report.find(GetParam().line), std::string::npos) << GetParam().line << "\nin:\n" << report;
}

// Names the tests after their damage instead of by index, so one can be picked with a filter and
// keeps its name when entries are added before it.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedContentTest, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A problem met a hundred thousand times is a few lines and a count.
TEST_F(ContentCheckTest, ARepeatedProblemIsAFewLinesAndItsCount) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    fs::copy(SKYFRAY_CONTENT_DIR, root, fs::copy_options::recursive);
    // Far more tiles than the 5000 blocks a terrain may have, all of one kind, so the same
    // problems come up over and over.
    replaceIn(root / "scene/coast.xml", "</scene>", repeated("<ground>grass_up1.png</ground>", 100000) + "</scene>");
    const std::vector<std::string> lines = check(root);
    EXPECT_LT(lines.size(), 40u) << joined(lines);
    // The newline makes sure that the count stands at the end of its line.
    EXPECT_NE(joined(lines).find(" more like it)\n"), std::string::npos) << joined(lines);
}

// The content folder, counting how often each data file is read.
class CountingFolder : public platform::ContentStore {
public:
    // Passes everything on to a real folder, whose own messages are dropped.
    explicit CountingFolder(const fs::path& root) : m_folder(root.string(), [](std::string_view) {}) {}
    std::optional<std::vector<uint8_t>> load(std::string_view name, platform::AssetKind kind) const override {
        // Counted before loading, so a failed load counts as well. Images and sounds are not
        // counted, and neither is contains(). A name seen for the first time starts from 0.
        if (kind == platform::AssetKind::Data) ++reads[std::string(name)];
        return m_folder.load(name, kind);
    }
    bool contains(std::string_view name, platform::AssetKind kind) const override {
        return m_folder.contains(name, kind);
    }
    // Mutable because load() is const in the interface.
    mutable std::map<std::string, int> reads;

private:
    platform::ContentFolder m_folder;
};

// A scene that many missions name is read once however many use it: a large
// scene costs the check its size, not its size times its missions.
TEST_F(ContentCheckTest, EachSceneIsReadOncePerCheck) {
    CountingFolder folder(SKYFRAY_CONTENT_DIR);
    // Attached by hand, as the fixture's attach() takes a ContentFolder and this is only a
    // ContentStore.
    m_attached.attach(platform::Platform{&host, layer.get(), nullptr, &folder, nullptr});
    runContentCheck(sceneFilesOf(SKYFRAY_CONTENT_DIR), [](const std::string&) {});
    // The loop below would also pass if nothing had been read. This makes sure that the scenes
    // went through the counter, under names without an extension.
    ASSERT_GT(folder.reads.count("scene/coast"), 0u);
    // The scenes, and not the ground catalogue beside them.
    for (const auto& [name, reads] : folder.reads) {
        // The first test asks for the prefix "scene/". The second searches from 6, the length of
        // that prefix, for another slash and so leaves out deeper names such as "scene/sky/skies".
        const bool scene = name.rfind("scene/", 0) == 0 && name.find('/', 6) == std::string::npos;
        if (scene && name != "scene/grounds") {
            EXPECT_EQ(reads, 1) << name;
        }
    }
}

TEST_F(ContentCheckTest, AnEmptyFolderIsReportedNotCrashedOn) {
    TempDir dir;
    // The scene folder must exist even when empty, because sceneFilesOf iterates over it and the
    // iterator throws for a missing directory.
    fs::create_directories(dir.path() / "scene");
    const std::string report = joined(check(dir.path()));
    // The two lines stand for a missing data file and a missing image. Reaching them shows that
    // the check goes on past the first thing it lacks.
    EXPECT_NE(report.find("mission/0/1.xml: file missing"), std::string::npos) << report;
    EXPECT_NE(report.find("menu/font/font_text.png"), std::string::npos) << report;
}

TEST_F(ContentCheckTest, GalleryDrawsOneSheetPerKindWithEveryCellShowing) {
    platform::ContentFolder folder(SKYFRAY_CONTENT_DIR, [](std::string_view) {});
    attach(folder);
    std::vector<GallerySheet> sheets;
    // Each sheet is copied as it is handed over, and the return value must equal the number handed
    // over.
    EXPECT_EQ(renderContentGallery([&](const GallerySheet& sheet) { sheets.push_back(sheet); }), 3);
    // Stops here on a wrong number, since the titles below index the list directly.
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].title, "models, intact above destroyed");
    EXPECT_EQ(sheets[1].title, "ground tiles");
    EXPECT_EQ(sheets[2].title, "skies");
    for (const GallerySheet& sheet : sheets) {
        // Four bytes per pixel. The loop below reads whole pixels, so a wrong size ends the test
        // first.
        ASSERT_EQ(sheet.bottomUpPixels.size(), size_t(sheet.width) * sheet.height * 4) << sheet.title;
        // The art covers much of the sheet: count pixels off the sheet's own grey.
        size_t drawn = 0;
        // The first pixel, a corner of the sheet, stands for the background. A pixel counts as
        // drawn if its first or third channel differs from that one.
        for (size_t i = 0; i < sheet.bottomUpPixels.size(); i += 4)
            drawn += sheet.bottomUpPixels[i] != sheet.bottomUpPixels[0] ||
                     sheet.bottomUpPixels[i + 2] != sheet.bottomUpPixels[2];
        // The first division turns bytes into pixels and the second takes a quarter of them, so
        // more than a quarter of the sheet must be covered.
        EXPECT_GT(drawn, sheet.bottomUpPixels.size() / 4 / 4) << sheet.title;
    }
}

}  // namespace
