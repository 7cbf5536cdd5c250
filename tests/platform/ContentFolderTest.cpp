/*
 * Exercises a store that indexes a folder of assets when it is built, then finds them by a name
 * without extension plus a kind. The fixture fills a temporary content folder before each test,
 * and tests that add files of their own do so before open(), because duplicates are reported
 * during construction. Messages from the store collect in logs, so a test can tell a quiet miss
 * from a refusal or a failed read. The choice of the default root is tested apart from the
 * fixture, with folders alone.
 */
#include "platform/common/ContentFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

using platform::AssetKind;
using platform::ContentFolder;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// The content root is a folder below the test's folder, so that a name
// climbing out of the root would find a real file there.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file :
             {"resources", "obj/objs.xml", "menu/star_on.png", "menu/star_on.xml", "menu/bg.jpg", "menu/logo.PNG",
              "menu/map.jpeg", "sounds/music.mp3", "sounds/spitfire-engine.ogg", "sounds/hit.wav", "mesh/near.obj",
              "mission/c0.1/notes.txt", "a/b.c.json", ".stamp", ".git/HEAD"}) {
            // Each file holds its own relative path, so the text a load returns shows which file
            // was picked.
            content(file, file);
        }
        dir.write("outside.xml", "outside");
    }
    void content(const std::string& relative, const std::string& bytes) const {
        dir.write("content/" + relative, bytes);
    }
    std::string root() const { return dir.str() + "/content"; }
    std::unique_ptr<ContentFolder> open() {
        // The callback writes into this fixture's logs, so the store must not outlive the fixture.
        // It is in place during construction, which lets tests see messages from indexing too.
        return std::make_unique<ContentFolder>(root(), [this](std::string_view line) { logs.emplace_back(line); });
    }
    // Keeps "nothing found" apart from an empty file: a missing result stays nullopt, while zero
    // bytes become an empty string.
    static std::optional<std::string> text(std::optional<std::vector<uint8_t>> bytes) {
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }

    TempDir dir;
    std::vector<std::string> logs;
};

TEST_F(ContentFolderTest, FindsAnItemByNameAndKindWhateverItsExtension) {
    struct Case {
        const char* name;
        AssetKind kind;
        // Serves as both the expected path and the expected content; nullopt means the name must
        // not be found.
        std::optional<std::string> file;
    };
    // Only the last extension is dropped, so a/b.c.json answers to a/b.c, and asking for
    // obj/objs.xml with its extension finds nothing. The kind separates star_on.png from
    // star_on.xml, and an upper-case PNG still counts as an image. Folders and dot names are not
    // items.
    const Case cases[] = {
        {"resources", AssetKind::Data, "resources"},
        {"obj/objs", AssetKind::Data, "obj/objs.xml"},
        {"obj/objs", AssetKind::Image, std::nullopt},
        {"menu/star_on", AssetKind::Image, "menu/star_on.png"},
        {"menu/star_on", AssetKind::Data, "menu/star_on.xml"},
        {"menu/bg", AssetKind::Image, "menu/bg.jpg"},
        {"menu/map", AssetKind::Image, "menu/map.jpeg"},
        {"menu/logo", AssetKind::Image, "menu/logo.PNG"},
        {"sounds/music", AssetKind::Audio, "sounds/music.mp3"},
        {"sounds/spitfire-engine", AssetKind::Audio, "sounds/spitfire-engine.ogg"},
        {"sounds/hit", AssetKind::Audio, "sounds/hit.wav"},
        {"sounds/hit", AssetKind::Data, std::nullopt},
        {"mesh/near", AssetKind::Mesh, "mesh/near.obj"},
        {"mission/c0.1/notes", AssetKind::Data, "mission/c0.1/notes.txt"},
        {"a/b.c", AssetKind::Data, "a/b.c.json"},
        {"obj/objs.xml", AssetKind::Data, std::nullopt},
        {"obj", AssetKind::Data, std::nullopt},
        {"missing", AssetKind::Data, std::nullopt},
        {".stamp", AssetKind::Data, std::nullopt},
        {".git/HEAD", AssetKind::Data, std::nullopt},
    };
    auto store = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(store->load(c.name, c.kind)), c.file);
        EXPECT_EQ(store->contains(c.name, c.kind), c.file.has_value());
    }
    EXPECT_FALSE(store->contains("../outside", AssetKind::Data));
    EXPECT_TRUE(logs.empty()) << "asking is quiet, even for a name that could leave the folder";
}

TEST_F(ContentFolderTest, RefusesNamesThatCouldLeaveTheRoot) {
    // The last name needs its explicit length: obj/objs is 8 characters, and the zero byte and x
    // make 10. Without the length the string would end at the zero byte and become the valid name
    // obj/objs.
    const std::string names[] = {"",
                                 "/etc/passwd",
                                 dir.str() + "/outside",
                                 "../outside",
                                 "obj/../../outside",
                                 "./resources",
                                 "obj/./objs",
                                 "obj\\objs",
                                 "obj//objs",
                                 "obj/",
                                 std::string("obj/objs\0x", 10)};
    auto store = open();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Cleared for each name so that the count below shows exactly one message per refused
        // load.
        logs.clear();
        EXPECT_EQ(store->load(name, AssetKind::Data), std::nullopt);
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_THAT(logs[0], HasSubstr("refused asset name"));
    }
}

TEST_F(ContentFolderTest, DuplicateNameOfOneKindKeepsTheFirstInPathOrder) {
    content("img/plane.png", "png");
    content("img/plane.jpg", "jpg");
    content("img/plane.ogg", "ogg");
    auto store = open();
    // The message comes from opening, before any load. It is a single one because plane.jpg and
    // plane.png are both images and clash, while plane.ogg is audio and keeps the same name
    // without conflict.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("img/plane.jpg"));
    EXPECT_THAT(logs[0], HasSubstr("img/plane.png"));
    EXPECT_EQ(text(store->load("img/plane", AssetKind::Image)), "jpg");
    EXPECT_EQ(text(store->load("img/plane", AssetKind::Audio)), "ogg");
}

TEST_F(ContentFolderTest, FileGoneSinceIndexingGivesNothingAndOneLine) {
    auto store = open();
    // Removed only after open(), so the name is already indexed and the failure shows up when load
    // reads the file.
    fs::remove(dir.path() / "content/obj/objs.xml");
    EXPECT_EQ(store->load("obj/objs", AssetKind::Data), std::nullopt);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("obj/objs.xml: cannot read"));
}

TEST_F(ContentFolderTest, LoadReadsLargeFilesWhole) {
    std::string big(200000, 'x');
    // One odd byte far into the file exposes a read that repeats or misplaces a block, which
    // identical bytes would hide.
    big[123456] = 'y';
    content("big.xml", big);
    EXPECT_EQ(text(open()->load("big", AssetKind::Data)), big);
}

TEST_F(ContentFolderTest, MissingRootIsAnEmptyStoreAndOneLine) {
    ContentFolder store(dir.str() + "/nowhere", [this](std::string_view line) { logs.emplace_back(line); });
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr(dir.str() + "/nowhere"));
    EXPECT_EQ(store.load("resources", AssetKind::Data), std::nullopt);
    // Still one line: the missing folder is reported at construction, and a later miss adds
    // nothing.
    EXPECT_EQ(logs.size(), 1u);
}

TEST(ContentFolderDefaultRoot, PrefersTheBuildTreeThenTheInstallation) {
    TempDir dir;
    const std::string exe = dir.str() + "/bin/skyfray";
    const std::string beside = dir.str() + "/bin/content";
    const std::string installed = dir.str() + "/bin/../share/skyfray/content";

    // Nothing exists yet, so the folder beside the program is the fallback. Once only the
    // installed folder exists it is chosen, and creating the one beside the program takes
    // precedence again.
    EXPECT_EQ(ContentFolder::defaultRoot(exe), beside);
    fs::create_directories(installed);
    EXPECT_EQ(ContentFolder::defaultRoot(exe), installed);
    fs::create_directories(beside);
    EXPECT_EQ(ContentFolder::defaultRoot(exe), beside);
    // A bare program name has no folder part, so the answer is relative to the working folder.
    EXPECT_EQ(ContentFolder::defaultRoot("skyfray"), "./content");
}

}  // namespace
