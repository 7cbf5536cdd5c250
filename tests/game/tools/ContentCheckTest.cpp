// The content check and the contact sheets, run in-process on the real GL
// layer over a content folder on disk.
#include "game/tools/ContentCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/graphics/QBitmap.h"
#include "framework/shell/QContext.h"
#include "game/tools/ContentTools.h"
#include "platform/gl/GlDrawingLayer.h"
#include "platform/sdl/ContentFolder.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/GlTestContext.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    s.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << s;
}

std::vector<std::string> sceneFilesOf(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(root / "scene")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".xml" && name != "grounds.xml") files.push_back("scene/" + name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_GL(gl);
        layer = std::make_unique<platform::GlDrawingLayer>(gl.width(), gl.height());
        layer->beginFrame(gl.width(), gl.height());
    }
    void TearDown() override {
        QBitmap::releaseTextures();
        if (layer) layer->endFrame();
        layer.reset();
    }

    void attach(platform::ContentFolder& folder) {
        m_attached.attach(platform::Platform{&host, layer.get(), nullptr, &folder, nullptr});
    }

    // The problems of the folder, one line each.
    std::vector<std::string> check(const fs::path& root) {
        platform::ContentFolder folder(root.string(), [](std::string_view) {});
        attach(folder);
        std::vector<std::string> lines;
        const int count = runContentCheck(sceneFilesOf(root), [&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(count, int(lines.size()));
        return lines;
    }

    GlTestContext gl{64, 64};
    AttachedPlatform m_attached;
    FakeHost host;
    std::unique_ptr<platform::GlDrawingLayer> layer;
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(ContentCheckTest, TheBuiltContentHasNoProblems) { EXPECT_EQ(joined(check(SKYFRAY_CONTENT_DIR)), ""); }

// A copy of the built content with one fault of each kind the check knows.
TEST_F(ContentCheckTest, ABrokenCopyGetsOneLinePerProblemNamingFileAndElement) {
    TempDir dir;
    const fs::path root = dir.path() / "content";
    fs::copy(SKYFRAY_CONTENT_DIR, root, fs::copy_options::recursive);
    fs::remove(root / "obj/ship/patrol_boat.png");
    fs::remove(root / "menu/b3.png");
    fs::remove(root / "mission/mission.png");
    fs::copy_file(root / "menu/pause_bg.png", root / "menu/help/button.png", fs::copy_options::overwrite_existing);
    fs::copy_file(root / "menu/star_on.png", root / "menu/font/font_numbers.png", fs::copy_options::overwrite_existing);
    fs::copy_file(root / "scene/sand_flat.png", root / "scene/sand_step.png");
    replaceIn(root / "scene/grounds.xml", "</grounds>",
              "<ground surface=\"sand\" heights=\"20,20,60\">sand_step.png</ground>\n</grounds>");
    std::ofstream(root / "scene/stepped.xml") << "<scene>\n<ground>sand_flat.png</ground>\n"
                                                 "<ground>sand_step.png</ground>\n"
                                                 "<object x=\"100\">vehicle/hovercraft</object>\n</scene>\n";
    replaceIn(root / "scene/sky/skies.xml", "<div speed=\"1\">220</div>", "<div speed=\"1\">5000</div>");
    replaceIn(root / "mission/0/1-1-1.xml", "gun/aa", "gun/laser");
    std::ofstream(root / "mission/0/1.xml", std::ios::trunc)
        << "<campaign><page><mission x=\"0.2\" y=\"0.6\"/></page><page/><page/><page/>"
           "<page><mission x=\"0.5\" y=\"0.4\"/></page></campaign>\n";

    const std::string report = joined(check(root));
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
             "scene/sky/skies.xml: sky \"day\": band row 5000 is outside the image or not above the band before it\n",
             "mission/0/1-1-1.xml: object: unknown id \"gun/laser\"\n",
             "mission/0/1-5-1.xml: mission: does not load\n",
         }) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "in:\n" << report;
    }
}

TEST_F(ContentCheckTest, AnEmptyFolderIsReportedNotCrashedOn) {
    TempDir dir;
    fs::create_directories(dir.path() / "scene");
    const std::string report = joined(check(dir.path()));
    EXPECT_NE(report.find("mission/0/1.xml: file missing"), std::string::npos) << report;
    EXPECT_NE(report.find("menu/font/font_text.png"), std::string::npos) << report;
}

TEST_F(ContentCheckTest, GalleryDrawsOneSheetPerKindWithEveryCellShowing) {
    platform::ContentFolder folder(SKYFRAY_CONTENT_DIR, [](std::string_view) {});
    attach(folder);
    std::vector<GallerySheet> sheets;
    EXPECT_EQ(renderContentGallery([&](const GallerySheet& sheet) { sheets.push_back(sheet); }), 3);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].title, "models, intact above destroyed");
    EXPECT_EQ(sheets[1].title, "ground tiles");
    EXPECT_EQ(sheets[2].title, "skies");
    for (const GallerySheet& sheet : sheets) {
        ASSERT_EQ(sheet.bottomUpPixels.size(), size_t(sheet.width) * sheet.height * 4) << sheet.title;
        // The art covers much of the sheet: count pixels off the sheet's own grey.
        size_t drawn = 0;
        for (size_t i = 0; i < sheet.bottomUpPixels.size(); i += 4)
            drawn += sheet.bottomUpPixels[i] != sheet.bottomUpPixels[0] ||
                     sheet.bottomUpPixels[i + 2] != sheet.bottomUpPixels[2];
        EXPECT_GT(drawn, sheet.bottomUpPixels.size() / 4 / 4) << sheet.title;
    }
}

}  // namespace
