/*
 * Drives a store of typed key-value preferences against real files in a temporary folder. Many
 * tests follow one path: set values through one store, open a second store on the same folder
 * while the first still lives, and read the values back, so a pass means that each set had reached
 * the disk without a flush or a close. Others put prepared bytes, links or folders in the store's
 * way and check what is read, what is set aside and what is logged. Log lines from stores made
 * through the fixture gather in one vector, whose size counts the complaints.
 */
#include "platform/common/PreferenceFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/world/SkyfrayEngine.h"
#include "support/TempDir.h"

using platform::PreferenceFile;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Spelled out here instead of being taken from the store, so a change of the format's first line
// fails these tests. It is a plain pointer: adding a std::string to it works, but adding a literal
// needs std::string(HEADER) first.
constexpr const char* HEADER = "skyfray-preferences 1\n";

class PreferenceFileTest : public ::testing::Test {
protected:
    // Each call loads the folder afresh and shares no values with stores opened earlier. The
    // callback holds this fixture's address, so a store must not outlive the test; a local in the
    // test body is destroyed in time.
    std::unique_ptr<PreferenceFile> open() {
        return std::make_unique<PreferenceFile>(folder(), [this](std::string_view line) { logs.emplace_back(line); });
    }
    std::string folder() const { return dir.str() + "/data"; }
    std::string fileBytes() const { return dir.read("data/preferences.txt"); }
    // Some tests call this before any store has made the data folder, so they rely on the write to
    // create it.
    void writeFile(const std::string& bytes) const { dir.write("data/preferences.txt", bytes); }
    bool exists(const std::string& name) const { return fs::exists(dir.path() / "data" / name); }

    TempDir dir;
    std::vector<std::string> logs;
};

TEST_F(PreferenceFileTest, OddKeysAndStringsSurviveAReload) {
    struct Case {
        std::string key, value;
    };
    // Each entry aims at a character or word that the file format itself uses: tab parts the
    // fields, newline ends an entry, backslash starts an escape. A backslash followed by the
    // letter t must come back as those two characters, not as a tab. The last entry has the
    // closing word as its key and the header's text as its value, and neither may be taken for the
    // real thing.
    const Case cases[] = {
        {"plain", "value"},
        {"with space", "two words "},
        {"a=b", "c=d=e"},
        {"tab\tkey", "tab\tvalue"},
        {"line\nbreak", "cr\r\nlf\n"},
        {"back\\slash", "\\t is not a tab"},
        {"trailing\\", "\\"},
        {"ünïcødé ✈", "日本語 ✈"},
        {"", ""},
        {"end", "skyfray-preferences 1"},
    };
    auto store = open();
    for (const Case& c : cases) store->setString(c.key, c.value);

    auto reloaded = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(reloaded->getString(c.key), c.value);
    }
    // Equal values are not enough: a line the loader complained about would show here.
    EXPECT_TRUE(logs.empty());
}

TEST_F(PreferenceFileTest, NumbersSurviveAReloadBitForBit) {
    const int32_t ints[] = {0, -1, 7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Values that a short decimal text would lose. 0.1f and one third need up to nine significant
    // digits to come back exactly, the smallest denormal is lost if it is rounded to zero, and the
    // sign of -0.0f must be written. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already 16777216 when it is stored.
    const float floats[] = {0.1f,
                            1.0f / 3,
                            -0.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    auto store = open();
    // The letter before the index keeps the two sets apart: a key holds one value, so a shared
    // name such as "0" would let the float replace the int.
    for (size_t i = 0; i < std::size(ints); ++i) store->setInt(std::string("i") + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        store->setFloat(std::string("f") + std::to_string(i), floats[i]);
    }
    // Kept out of the table because NaN has many bit patterns; after the reload only its being NaN
    // is checked.
    store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());

    auto reloaded = open();
    for (size_t i = 0; i < std::size(ints); ++i) {
        EXPECT_EQ(reloaded->getInt(std::string("i") + std::to_string(i)), ints[i]);
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        std::optional<float> value = reloaded->getFloat(std::string("f") + std::to_string(i));
        // Stops the test here when the value is missing, since the next line dereferences it.
        ASSERT_TRUE(value) << i;
        // Compares bits because == calls -0.0f and 0.0f equal and would let a lost sign pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(*value), std::bit_cast<uint32_t>(floats[i])) << i;
    }
    ASSERT_TRUE(reloaded->getFloat("nan"));
    EXPECT_TRUE(std::isnan(*reloaded->getFloat("nan")));
    EXPECT_TRUE(logs.empty());
}

// The bytes are part of the contract: a person may read or edit the file, and
// equal contents must give equal files whatever order the values came in.
TEST_F(PreferenceFileTest, WritesSortedEscapedLinesWithHeaderAndEnd) {
    auto store = open();
    store->setInt("sounds", 1);
    store->setString("name", "a\tb\\");
    store->setFloat("gain", 0.5f);
    const std::string expected = std::string(HEADER) +
                                 "f\tgain\t0.5\n"
                                 "s\tname\ta\\tb\\\\\n"
                                 "i\tsounds\t1\n"
                                 "end\n";
    EXPECT_EQ(fileBytes(), expected);

    TempDir other;
    // This store works directly in its folder, without the data subfolder, and is given an empty
    // log callback.
    PreferenceFile reordered(other.str(), {});
    reordered.setFloat("gain", 0.5f);
    reordered.setInt("sounds", 1);
    reordered.setString("name", "a\tb\\");
    EXPECT_EQ(other.read("preferences.txt"), expected);
}

TEST_F(PreferenceFileTest, AKeyHoldsOneValueOfOneType) {
    auto store = open();
    store->setInt("k", 3);
    store->setString("k", "text");
    // The string has replaced the int: asking for another type gives nullopt, neither the old 3
    // nor a conversion.
    EXPECT_EQ(store->getInt("k"), std::nullopt);
    EXPECT_EQ(store->getFloat("k"), std::nullopt);
    EXPECT_EQ(store->getString("k"), "text");
    store->setFloat("k", 2.5f);

    auto reloaded = open();
    EXPECT_EQ(reloaded->getFloat("k"), 2.5f);
    EXPECT_EQ(reloaded->getString("k"), std::nullopt);
    EXPECT_EQ(reloaded->getInt("k"), std::nullopt);
}

TEST_F(PreferenceFileTest, AMissionStatusOnlyEverGrows) {
    const std::string status = CampaignProgress::getMissionTag(CampaignProgress::KEY_STATUS, 0, 104);
    const std::string oldStatus = CampaignProgress::getMissionTag(CampaignProgress::KEY_STATUS_OLD, 0, 104);
    auto store = open();
    store->setInt(status, 7);
    // The status keeps the larger of the stored and the new number: 7 then 0 leaves 7. The other
    // two keys simply take the last value, 3 then 1 giving 1, and 1 then 0 giving 0.
    store->setInt(status, 0);  // a second window that read the file before the stars
    store->setInt(oldStatus, 3);
    store->setInt(oldStatus, 1);
    store->setInt("sounds", 1);
    store->setInt("sounds", 0);
    EXPECT_EQ(store->getInt(status), 7);

    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt(status), 7);
    EXPECT_EQ(reloaded->getInt(oldStatus), 1) << "only the status the game writes is kept from going back";
    EXPECT_EQ(reloaded->getInt("sounds"), 0);
    // Here the 7 came from the file and not from an earlier set, so the rule must hold against
    // loaded values too.
    reloaded->setInt(status, 5);  // the larger number stays, as the game stores a result
    EXPECT_EQ(open()->getInt(status), 7);
}

TEST_F(PreferenceFileTest, RemoveForgetsTheKeyForGood) {
    auto store = open();
    store->setInt("gone", 1);
    store->setInt("kept", 2);
    store->remove("gone");
    // Removing an absent key is allowed and logs nothing.
    store->remove("never-there");
    EXPECT_EQ(store->getInt("gone"), std::nullopt);

    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("gone"), std::nullopt);
    EXPECT_EQ(reloaded->getInt("kept"), 2);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PreferenceFileTest, MissingFolderAndFileAreAFreshStart) {
    PreferenceFile store(dir.str() + "/a/b/c", [this](std::string_view line) { logs.emplace_back(line); });
    // Checked before any value is set: the constructor itself makes the whole chain of folders.
    EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
    EXPECT_EQ(store.getInt("sounds"), std::nullopt);
    store.setInt("sounds", 0);
    // A stored 0 differs from a missing key, which would give nullopt as it did above.
    EXPECT_EQ(PreferenceFile(dir.str() + "/a/b/c", {}).getInt("sounds"), 0);
    EXPECT_TRUE(logs.empty());
}

TEST_F(PreferenceFileTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    writeFile(std::string(HEADER) + "i\tsounds\t1\nend\n");
    // Holds the opposite value and no end line, like a save that was cut off. Reading it by
    // mistake would give 0 below instead of 1.
    dir.write("data/preferences.txt.tmp", std::string(HEADER) + "i\tsounds\t0\n");
    auto store = open();
    EXPECT_EQ(store->getInt("sounds"), 1);
    EXPECT_FALSE(exists("preferences.txt.tmp"));
    EXPECT_TRUE(logs.empty());
}

// Each damaged file starts with a sound entry, so a loader that keeps what it
// read before the damage is caught as well.
// One bad line costs that line only: the rest of the progress is kept, the
// original is copied aside, and the file is written again without it.
TEST_F(PreferenceFileTest, DamagedLinesAreSetAsideAndEveryOtherLineKept) {
    const std::string good = "i\tkept\t5\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
        // False only for the empty file, which has no kept line to save.
        bool keeps = true;
    };
    const Case cases[] = {
        {"empty file", "", "line 1: bad header", false},
        {"other header", "skyfray-preferences 2\n" + good + "end\n", "line 1: bad header"},
        {"no header", good + "end\n", "line 1: bad header"},
        {"flipped byte in the header", "skyfray-prefer\xe5nces 1\n" + good + "end\n", "line 1: bad header"},
        {"bad type", HEADER + good + "x\tk\t1\nend\n", "line 3: bad type"},
        {"long type", HEADER + good + "ii\tk\t1\nend\n", "line 3: bad type"},
        {"missing field", HEADER + good + "i\tk\nend\n", "line 3: expected TYPE, KEY"},
        {"extra field", HEADER + good + "s\tk\ta\tb\nend\n", "line 3: expected TYPE, KEY"},
        {"unknown escape", HEADER + good + "s\tk\ta\\qb\nend\n", "line 3: bad escape in value"},
        {"lone backslash", HEADER + good + "s\tk\tab\\\nend\n", "line 3: bad escape in value"},
        {"key escape", HEADER + good + "s\tk\\\tv\nend\n", "line 3: bad escape in key"},
        {"int text", HEADER + good + "i\tk\t12x\nend\n", "line 3: bad number"},
        {"int range", HEADER + good + "i\tk\t2147483648\nend\n", "line 3: bad number"},
        {"int empty", HEADER + good + "i\tk\t\nend\n", "line 3: bad number"},
        {"int spaced", HEADER + good + "i\tk\t 1\nend\n", "line 3: bad number"},
        {"float comma", HEADER + good + "f\tk\t0,5\nend\n", "line 3: bad number"},
        {"float range", HEADER + good + "f\tk\t1e999\nend\n", "line 3: bad number"},
        {"duplicate", std::string(HEADER) + "i\tkept\t4\n" + good + "end\n", "line 3: duplicate key"},
        {"cut short", HEADER + good, "line 3: missing end"},
        {"cut mid-line", HEADER + good + "s\tk\tab", "line 4: missing end"},
        {"after end", HEADER + good + "end\ni\tk\t1\n", "line 4: text after end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        folder.write("preferences.txt", c.bytes);
        std::vector<std::string> lines;
        auto log = [&lines](std::string_view line) { lines.emplace_back(line); };
        {
            PreferenceFile store(folder.str(), log);
            EXPECT_EQ(store.getInt("kept"), c.keeps ? std::optional<int32_t>(5) : std::nullopt);
            // One damaged file gives one log line; the assertion also guards the indexing below.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_THAT(lines[0], HasSubstr(store.path() + ": "));
            EXPECT_THAT(lines[0], HasSubstr(c.problem));
            EXPECT_THAT(lines[0], HasSubstr("the original kept as preferences.txt.bad"));
            EXPECT_EQ(folder.read("preferences.txt.bad"), c.bytes);
        }
        // Written again with what read: the next start is quiet.
        PreferenceFile again(folder.str(), log);
        EXPECT_EQ(again.getInt("kept"), c.keeps ? std::optional<int32_t>(5) : std::nullopt);
        // Both loads log into the same vector, so a count still at 1 means the second load found
        // nothing to report.
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(PreferenceFileTest, ACrlfFileReadsAsTheSameFile) {
    // The carriage return must go with the line ending: left on, it would make 7 a bad number and
    // add a character to the version text.
    writeFile("skyfray-preferences 1\r\ni\tstatus__0_0\t7\r\ns\tREVIEW_VERSION\t1.2\r\nend\r\n");
    auto store = open();
    EXPECT_EQ(store->getInt("status__0_0"), 7);
    EXPECT_EQ(store->getString("REVIEW_VERSION"), "1.2");
    EXPECT_TRUE(logs.empty());
    EXPECT_FALSE(exists("preferences.txt.bad"));
}

// Neither a FIFO (which would block the game before its first frame) nor a
// device nor a huge file is read; each is set aside and the game starts.
TEST_F(PreferenceFileTest, OnlyARegularFileOfSensibleSizeIsRead) {
    struct Case {
        const char* name;
        // An ASSERT inside one of these lambdas returns from the lambda only, so the test itself
        // goes on after a failed setup.
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"huge",
         [](const fs::path& p) {
             // The temporary stream closes at the end of this statement, so the header is on disk
             // before the file is stretched to one byte past the limit. With a good header, the
             // size is what gets the file refused.
             std::ofstream(p) << HEADER;
             fs::resize_file(p, PreferenceFile::MAX_FILE_BYTES + 1);
         },
         "larger than any preference file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        c.make(folder.path() / "preferences.txt");
        std::vector<std::string> lines;
        PreferenceFile store(folder.str(), [&lines](std::string_view line) { lines.emplace_back(line); });
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr(c.problem));
        // The odd file has left the name, so an ordinary save can take its place.
        store.setInt("sounds", 0);
        EXPECT_EQ(PreferenceFile(folder.str(), nullptr).getInt("sounds"), 0);
    }
}

TEST_F(PreferenceFileTest, LaterDamageNeverOverwritesAnEarlierBadFile) {
    const std::string damaged[] = {"first", "second", "third"};
    for (const std::string& bytes : damaged) {
        writeFile(bytes);
        // The returned store is dropped at once: loading alone sets the damaged file aside, with
        // no value set.
        open();
    }
    EXPECT_EQ(dir.read("data/preferences.txt.bad"), "first");
    EXPECT_EQ(dir.read("data/preferences.txt.bad.1"), "second");
    EXPECT_EQ(dir.read("data/preferences.txt.bad.2"), "third");
    EXPECT_EQ(logs.size(), 3u);
}

TEST_F(PreferenceFileTest, UnreadableFileIsKeptAsideAndSavingCarriesOn) {
    // A folder under the file's name cannot be read as a file. It is moved aside whole, which
    // frees the name for the save below.
    fs::create_directories(dir.path() / "data/preferences.txt");
    auto store = open();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("preferences.txt: not a regular file"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "data/preferences.txt.bad"));

    store->setInt("sounds", 1);
    EXPECT_EQ(open()->getInt("sounds"), 1);
    EXPECT_EQ(logs.size(), 1u);
}

// The temporary file's name taken by a folder makes every save fail, even
// for a user (root) whom permissions do not stop.
TEST_F(PreferenceFileTest, FailedSaveKeepsTheValueInMemoryAndTheOldFileIntact) {
    auto store = open();
    store->setInt("sounds", 1);
    const std::string saved = fileBytes();
    // Laid only after the first save, which needs the temporary name free. The inner folder
    // matters: an empty folder could be cleared away with a plain remove, one with something in it
    // cannot.
    fs::create_directories(dir.path() / "data/preferences.txt.tmp/blocker");

    store->setInt("sounds", 0);
    EXPECT_EQ(store->getInt("sounds"), 0);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr(store->path() + ": cannot save"));
    EXPECT_EQ(fileBytes(), saved);
    // Memory and disk now differ: the first store answers 0, while a new one reads the 1 of the
    // last save that worked.
    EXPECT_EQ(open()->getInt("sounds"), 1);
}

TEST_F(PreferenceFileTest, ReadOnlyFolderKeepsTheOldFile) {
    auto store = open();
    store->setInt("sounds", 1);
    const std::string saved = fileBytes();
    // Without write permission on the folder no entry can be created, renamed or removed in it,
    // though the file inside could still be opened for writing.
    ASSERT_EQ(::chmod(folder().c_str(), 0555), 0);
    // Gives the permissions back so that the folder can be removed afterwards.
    struct Restore {
        std::string path;
        ~Restore() { ::chmod(path.c_str(), 0755); }
    } restore{folder()};
    // Comes after the restore object exists, because the skip returns from the test at once and
    // the permissions must still be given back.
    if (::access(folder().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not apply (root)";

    store->setInt("sounds", 0);
    EXPECT_EQ(store->getInt("sounds"), 0);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_THAT(logs[0], HasSubstr("cannot save"));
    EXPECT_EQ(fileBytes(), saved);
}

}  // namespace

// Whatever lies at the temporary name when a save begins neither blocks the
// save (a FIFO) nor is written through (a link): the save makes a file of its
// own there, and a link's target keeps its bytes.
TEST_F(PreferenceFileTest, WhatLiesAtTheTemporaryNameIsReplacedNeverWrittenThrough) {
    const std::string temp = folder() + "/preferences.txt.tmp";
    // Lies beside the data folder, not in it, so clearing that folder for each case leaves it
    // alone.
    const std::string victim = dir.str() + "/victim.txt";
    struct Case {
        const char* name;
        std::function<void()> lay;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0); }},
        {"a link to a file", [&] { fs::create_symlink(victim, temp); }},
        {"a dangling link", [&] { fs::create_symlink(dir.str() + "/nowhere.txt", temp); }},
        {"a stale file", [&] { dir.write("data/preferences.txt.tmp", "half a save"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        dir.write("victim.txt", "not the game's");
        // Opened before the obstacle is laid, for two reasons: opening creates the folder the
        // obstacle goes in, and it removes a leftover temporary file, which would leave the save
        // nothing to meet.
        auto store = open();
        c.lay();
        // A save that blocks ends the test instead of hanging it.
        ::alarm(20);
        store->setInt("sounds", 1);
        ::alarm(0);
        // The message is built only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(logs.empty()) << logs.front();
        logs.clear();
        EXPECT_EQ(dir.read("victim.txt"), "not the game's");
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(fs::exists(dir.path() / "nowhere.txt"));
        // Looks at the name itself without following a link; a plain exists would report a
        // dangling link as absent and miss one left behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp)));
        EXPECT_EQ(open()->getInt("sounds"), 1);
    }
}

// A data folder that cannot be written: the store reads what is there, keeps
// every change in memory and never touches the folder, damaged file or not.
TEST_F(PreferenceFileTest, KeptInMemoryOnlyItReadsAndNeverWrites) {
    for (const std::string& text :
         {std::string(HEADER) + "i\tsounds\t1\nend\n", std::string(HEADER) + "i\tsounds\t1\nx\tdamaged\nend\n"}) {
        SCOPED_TRACE(text);
        fs::remove_all(folder());
        writeFile(text);
        PreferenceFile store(
            folder(), [this](std::string_view line) { logs.emplace_back(line); }, PreferenceFile::Saving::InMemoryOnly);
        EXPECT_EQ(store.getInt("sounds"), 1);
        store.setInt("sounds", 0);
        store.setString("name", "Ace");
        EXPECT_EQ(store.getInt("sounds"), 0);
        EXPECT_EQ(store.getString("name"), "Ace");
        EXPECT_EQ(fileBytes(), text);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(folder())) files.push_back(entry.path().filename().string());
        // The exact listing rules out a .bad copy and a temporary file as well as a changed name.
        EXPECT_EQ(files, std::vector<std::string>{"preferences.txt"});
        logs.clear();
    }
}
