/*
 * Checks file access by name: packaged content, which is read-only, and private files under the
 * host's data folder. Names go through `QFile::open`, whose second argument picks packaged content
 * (the default) or private files, and whose third asks for writing. The fixture puts the data
 * folder inside a temporary directory, so tests can look at the disk beside the returned streams.
 * The last test covers `QStream`, which takes plain paths instead of names under a root.
 */
#include "framework/data/QFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/data/QStream.h"
#include "framework/data/QUtils.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A failed ASSERT leaves only this helper, not the test that called it.
void writeAll(Stream& stream, const std::string& bytes) {
    ASSERT_EQ(stream.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), bytes.size());
}

// Hands out at most a few bytes per call, as a pipe or a slow file may.
class TrickleStream : public Stream {
public:
    explicit TrickleStream(size_t size) : m_left(size) {}
    // Gives the smallest of the count asked for, the bytes left and 7; once drained it returns 0,
    // which ends the reading. Byte i holds i modulo 256, so a test can work out the value at any
    // position.
    size_t read(uint8_t* buffer, size_t count) override {
        size_t n = std::min({count, m_left, size_t(7)});
        for (size_t i = 0; i < n; ++i) buffer[i] = uint8_t(m_next++);
        m_left -= n;
        return n;
    }
    size_t write(const uint8_t*, size_t) override { return 0; }
    bool canWrite() const override { return false; }

private:
    size_t m_left;
    size_t m_next = 0;
};

class QFileTest : public testing::Test {
protected:
    QFileTest() {
        // One level below the temporary directory, so "../outside" leads to a place that the tests
        // can inspect. The folder is not created here: opening a file for writing has to do that.
        host.folder = (dir.path() / "data").string();
        attach(&host, &content);
    }

    // Either service may be null, for the tests of a half-attached platform.
    void attach(platform::Host* h, platform::ContentStore* c) {
        platform::Platform services;
        services.host = h;
        services.content = c;
        m_attached.attach(services);
    }
    fs::path data(const std::string& relative) const { return dir.path() / "data" / relative; }

    AttachedPlatform m_attached;
    TempDir dir;
    FakeHost host;
    FakeContent content;
};

}  // namespace

TEST(QFileNameTest, GetAssetNameDropsOnlyTheLastExtension) {
    struct Case {
        const char* name;
        const char* asset;
    };
    const Case cases[] = {
        {"menu/font/font_text.png", "menu/font/font_text"},
        {"sounds/spitfire-engine", "sounds/spitfire-engine"},
        {"obj/objs.v2.xml", "obj/objs.v2"},
        {"resources", "resources"},
        {"a.b/c", "a"},  // the last '.' counts even in a folder name
        {".xml", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFile::GetAssetName(c.name), c.asset);
        // Both classes offer this function, and the two must agree.
        EXPECT_EQ(QUtils::GetAssetName(c.name), c.asset);
    }
}

// The slash itself is dropped, so a file in the root folder and a bare name both give "", while
// "a/" gives "a".
TEST(QFileNameTest, GetPathIsTheTextBeforeTheLastSlash) {
    EXPECT_EQ(QFile::GetPath("a/b/c.jpg"), "a/b");
    EXPECT_EQ(QFile::GetPath("c.jpg"), "");
    EXPECT_EQ(QFile::GetPath("/c.jpg"), "");
    EXPECT_EQ(QFile::GetPath("a/"), "a");
}

TEST_F(QFileTest, OpensPackagedDataByAssetName) {
    content.add("obj/objs", platform::AssetKind::Data, "<objs/>");
    content.add("menu/star", platform::AssetKind::Image, "png");

    std::unique_ptr<Stream> stream = QFile::open("obj/objs.xml");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->canWrite());
    EXPECT_EQ(text(QFile::read(*stream)), "<objs/>");

    EXPECT_EQ(QFile::open("obj/objs.xml", true, true), nullptr);  // packaged content is read-only
    EXPECT_EQ(QFile::open("obj/missing.xml"), nullptr);
    EXPECT_EQ(QFile::open("menu/star.png"), nullptr);  // an image is no data item
    // A packaged file that cannot be opened is an ordinary answer for the caller, not a logged
    // problem.
    EXPECT_TRUE(host.logLines.empty());
}

TEST_F(QFileTest, ReadReturnsEveryByteWhateverTheBlocks) {
    // One byte more than three whole blocks, so the last read is a nearly empty one.
    std::vector<uint8_t> bytes(3 * QFile::BLOCK_SIZE + 1);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    MemoryStream memory(bytes);
    EXPECT_EQ(QFile::read(memory), bytes);

    // Each call yields at most 7 bytes, so a reader that took a short read for the end would stop
    // at 7.
    TrickleStream trickle(QFile::BLOCK_SIZE + 3);
    std::vector<uint8_t> trickled = QFile::read(trickle);
    ASSERT_EQ(trickled.size(), QFile::BLOCK_SIZE + 3);
    // 20001 is 78 * 256 + 33, so the byte is 33. Lost or repeated bytes before it would shift the
    // value.
    EXPECT_EQ(trickled[20001], uint8_t(20001));
}

TEST_F(QFileTest, RefusesNamesThatLeaveTheirRoot) {
    // The folder exists, so the file missing from it later shows a refused name, not just a
    // missing folder.
    fs::create_directories(dir.path() / "outside");
    struct Case {
        const char* name;
        const char* problem;
    };
    // In "a/../../outside/x" the first ".." only returns to the root and the second leaves it, so
    // depth has to be followed along the whole name.
    const Case cases[] = {
        {"../outside/x", "name leaves the data folder"},
        {"a/../../outside/x", "name leaves the data folder"},
        {"..", "name leaves the data folder"},
        {"/tmp/x", "absolute name"},
        {"", "empty name"},
        {"a\\..\\x", "backslash in name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each refused name must log exactly one line, counted from an empty log.
        host.logLines.clear();
        EXPECT_EQ(QFile::open(c.name, false, true), nullptr);
        ASSERT_EQ(host.logLines.size(), 1u);
        EXPECT_EQ(host.logLines[0], "QFile: " + std::string(c.name) + ": " + c.problem);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "outside" / "x"));

    host.logLines.clear();
    // Packaged names obey the same rule, with the content folder named in the message.
    EXPECT_EQ(QFile::open("../x.xml"), nullptr);
    EXPECT_EQ(host.logLines, std::vector<std::string>{"QFile: ../x.xml: name leaves the content folder"});

    // ".." only counts as a whole component.
    EXPECT_NE(QFile::open("a/..b", false, true), nullptr);
}

TEST_F(QFileTest, NothingAttachedGivesNull) {
    attach(nullptr, nullptr);
    EXPECT_EQ(QFile::open("obj/objs.xml"), nullptr);
    EXPECT_EQ(QFile::open("x.txt", false, true), nullptr);
    // Has no result to check: with no host it must simply return.
    QFile::deleteDirectory("saves");

    attach(&host, nullptr);
    // With a host to log to, missing content still logs nothing, as the single line expected at
    // the end shows.
    EXPECT_EQ(QFile::open("obj/objs.xml"), nullptr);

    host.folder.clear();  // a host without a data folder must not mean the working directory
    EXPECT_EQ(QFile::open("x.txt", false, true), nullptr);
    EXPECT_EQ(host.logLines, std::vector<std::string>{"QFile: x.txt: no data folder"});
}

TEST_F(QFileTest, PrivateFilesLiveUnderTheDataFolder) {
    // Neither write nor packaged: the file has to exist already, and it is not created.
    EXPECT_EQ(QFile::open("saves/slot.txt", false, false), nullptr);  // reading needs the file

    std::unique_ptr<Stream> created = QFile::open("saves/slot.txt", false, true);
    ASSERT_NE(created, nullptr);
    writeAll(*created, "hello");
    // Closes the file, so the bytes are on disk before the test reads them by another way.
    created.reset();
    EXPECT_EQ(dir.read("data/saves/slot.txt"), "hello");

    // An existing file opens for reading and then writing at the same place.
    std::unique_ptr<Stream> existing = QFile::open("saves/slot.txt", false, false);
    ASSERT_NE(existing, nullptr);
    EXPECT_TRUE(existing->canWrite());
    EXPECT_EQ(text(QFile::read(*existing)), "hello");
    // Reading left the position at 5, the end of "hello", so the "!" is appended without a seek.
    writeAll(*existing, "!");
    existing.reset();
    EXPECT_EQ(dir.read("data/saves/slot.txt"), "hello!");

    // The unnamed stream is closed at the end of this statement, before the size is taken.
    ASSERT_NE(QFile::open("saves/slot.txt", false, true), nullptr);  // truncates
    EXPECT_EQ(fs::file_size(data("saves/slot.txt")), 0u);
}

TEST_F(QFileTest, DeleteDirectoryRemovesOnlyItsOwnTree) {
    dir.write("data/saves/a/b.txt", "x");
    dir.write("data/keep.txt", "x");
    dir.write("outside/c.txt", "x");

    QFile::deleteDirectory("saves");
    EXPECT_FALSE(fs::exists(data("saves")));
    EXPECT_TRUE(fs::exists(data("keep.txt")));

    QFile::deleteDirectory("missing");
    QFile::deleteDirectory("keep.txt");  // a file is no directory
    // Still there after the call that named it directly, not only after its neighbour was deleted.
    EXPECT_TRUE(fs::exists(data("keep.txt")));

    QFile::deleteDirectory("../outside");
    EXPECT_TRUE(fs::exists(dir.path() / "outside" / "c.txt"));
    // Only the name that leaves the data folder is logged; a missing folder or a plain file passes
    // silently.
    EXPECT_EQ(host.logLines.size(), 1u);
}

TEST_F(QFileTest, QStreamWritesWithoutTruncatingAndRemoves) {
    QContext& context = QContext::instance();
    const std::string path = (dir.path() / "plain.bin").string();

    // The last argument means reading here, the opposite of `QFile::open`, where true asks for
    // writing. Reading does not create the file.
    EXPECT_FALSE(QStream::open(context, path, true).isOpen());
    EXPECT_FALSE(QStream::remove(context, path));

    dir.write("plain.bin", "12345");
    QStream out = QStream::open(context, path, false);
    ASSERT_TRUE(out.isOpen());
    writeAll(*out.stream, "abc");
    out.stream.reset();
    // "abc" replaced the first three bytes of "12345" and the rest stayed. A caller that writes
    // less than before keeps the old tail.
    EXPECT_EQ(dir.read("plain.bin"), "abc45");

    QStream in = QStream::open(context, path, true);
    ASSERT_TRUE(in.isOpen());
    EXPECT_FALSE(in.stream->canWrite());
    EXPECT_EQ(text(QFile::read(*in.stream)), "abc45");

    const std::string fresh = (dir.path() / "fresh.bin").string();
    // Opening for writing creates a missing file, even when nothing is written.
    ASSERT_TRUE(QStream::open(context, fresh, false).isOpen());
    EXPECT_TRUE(fs::exists(fresh));

    EXPECT_TRUE(QStream::remove(context, path));
    EXPECT_FALSE(fs::exists(path));
    // The result tells whether a file was removed, so a second call gives false.
    EXPECT_FALSE(QStream::remove(context, path));
}
