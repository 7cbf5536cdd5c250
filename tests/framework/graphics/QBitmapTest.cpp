/*
 * Checks how bitmaps are loaded, scaled, read, written, copied and saved, and how long their
 * textures live. Images come in as PNG bytes through the fake content, from a stream or from blank
 * bitmaps, and the results are read back as packed pixels or from the recording layer. Textures
 * made at run time are kept in one static list, so tests that count them call
 * `QBitmap::releaseTextures` first. Failed loads are judged by the null result and by the lines in
 * the host's log.
 */
#include "framework/graphics/QBitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "framework/data/QStream.h"
#include "framework/graphics/GraphicsFixture.h"
#include "framework/graphics/QEditableBitmap.h"
#include "support/TempDir.h"

namespace {

class QBitmapTest : public GraphicsFixture {};

TEST_F(QBitmapTest, ScaledLoadsChangeOnlyTheLogicalSize) {
    addImage("obj/plane", png(200, 100, RED));
    addImage("obj/narrow", png(5, 5, RED));

    auto half = QBitmap::load("obj/plane.png", 0.5f);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->size(), QSize(100, 50));
    EXPECT_EQ(half->texture()->width(), 200);
    EXPECT_EQ(half->texture()->height(), 100);

    auto narrow = QBitmap::load("obj/narrow.png", 0.3f);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->width(), 1);  // 1.5 truncated

    auto whole = QBitmap::load("obj/plane.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), QSize(200, 100));
    // `scaled` returns a second bitmap with its own logical size over the same texture; the
    // original keeps its size.
    auto small = whole->scaled(10, 10);
    EXPECT_EQ(small->size(), QSize(10, 10));
    EXPECT_EQ(whole->size(), QSize(200, 100));
    EXPECT_EQ(small->texture(), whole->texture());
}

TEST_F(QBitmapTest, NamesAreLookedUpWithoutTheirLastExtension) {
    addImage("menu/star", png(2, 2, RED));
    addImage("menu/plain", png(3, 3, RED));
    EXPECT_TRUE(QBitmap::load("menu/star.png"));
    EXPECT_TRUE(QBitmap::load("menu/plain"));  // no '.': the name as it stands
    // Only ".png" is cut off, leaving "menu/star.v2", which was never added; "menu/star" must not
    // be found in its place.
    EXPECT_FALSE(QBitmap::load("menu/star.v2.png"));
}

TEST_F(QBitmapTest, RawBytesAreTheFallbackAndAreRunTimeTextures) {
    content.add("menu/raw.bytes", platform::AssetKind::Data, png(4, 2, GREEN));
    // Starts the list empty, so that the counts of 1 below stand for the raw texture alone.
    QBitmap::releaseTextures();
    auto raw = QBitmap::load("menu/raw.bytes", platform::WrapMode::Repeat);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->size(), QSize(4, 2));
    EXPECT_EQ(raw->texture()->wrapMode(), platform::WrapMode::Repeat);
    EXPECT_EQ(QBitmap::unmanagedTextures().size(), 1u);

    addImage("menu/packaged", png(4, 2, GREEN));
    auto packaged = QBitmap::load("menu/packaged.png");
    EXPECT_EQ(QBitmap::unmanagedTextures().size(), 1u);  // packaged images belong to the content
    EXPECT_EQ(QBitmap::load("menu/packaged.png")->texture(), packaged->texture());
}

TEST_F(QBitmapTest, BadImagesGiveNullAndOneLineNamingThem) {
    const std::string good = png(16, 16, RED);
    // A PNG header that claims 100000 x 100000 pixels, and one that claims
    // 8000 x 8000: both far beyond what the game draws.
    auto forged = [&](uint32_t side) {
        // The PNG signature, chunk length and chunk type take 16 bytes, so width is at 16 to 19
        // and height at 20 to 23, high byte first. 8000 is written as 00 00 1F 40. The rest of the
        // file, the header's checksum included, stays as it was.
        std::string bytes = good;
        for (int i = 0; i < 2; ++i)
            for (int b = 0; b < 4; ++b) bytes[16 + i * 4 + b] = static_cast<char>(side >> (24 - 8 * b));
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "no data"},
        {"text", "not an image at all", "cannot decode"},
        {"truncated", good.substr(0, good.size() / 2), "cannot decode"},
        {"header-only", good.substr(0, 33), "cannot decode"},
        // Refused from the header, before anything is allocated for the pixels.
        {"forged-huge", forged(100000), "cannot decode"},
        {"forged-large", forged(8000), "image size out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since exactly one line per failed load is expected.
        host.logLines.clear();
        addImage(std::string("bad/") + c.name, c.bytes);
        EXPECT_FALSE(QBitmap::load(std::string("bad/") + c.name + ".png"));
        ASSERT_EQ(host.logLines.size(), 1u);
        EXPECT_NE(host.logLines[0].find(std::string("bad/") + c.name + ".png"), std::string::npos);
        EXPECT_NE(host.logLines[0].find(c.problem), std::string::npos) << host.logLines[0];
    }
    host.logLines.clear();
    EXPECT_FALSE(QBitmap::load("nowhere/missing.png"));
    EXPECT_TRUE(logged("nowhere/missing.png: image: no such image"));
}

TEST_F(QBitmapTest, PixelsAreReadAndWrittenWithRowsFromTheTop) {
    addImage("grid", png(2, 2, {RED, GREEN, BLUE, CLEAR}));
    auto grid = QBitmap::load("grid.png");
    ASSERT_TRUE(grid);
    std::vector<int32_t> p(4);
    grid->getPixels(p, 0, 0, 1, 1);
    EXPECT_EQ(static_cast<uint32_t>(p[0]), RED);  // the texture's top row, height - 1
    grid->getPixels(p, 0, 1, 2, 1);
    EXPECT_EQ(static_cast<uint32_t>(p[0]), BLUE);
    EXPECT_EQ(static_cast<uint32_t>(p[1]), CLEAR);

    QEditableBitmap editable(3, 2);
    // Asking for the handle makes the texture on the layer if it is not there yet, so the lookup
    // by handle below finds an entry.
    const platform::TextureHandle handle = editable.texture()->handle();
    const int uploadsBefore = layer.textures.at(handle).uploads;
    const std::vector<int32_t> written = {1, 2, 3, 4, 5, 6};
    editable.setPixels(written, 0, 0, 3, 2);
    // Six pixels written in one call cost one upload, not one per pixel or row.
    EXPECT_EQ(layer.textures.at(handle).uploads, uploadsBefore + 1);
    std::vector<int32_t> read(6);
    editable.getPixels(read, 0, 0, 3, 2);
    EXPECT_EQ(read, written);
    EXPECT_EQ(editable.texture()->getPacked(0, 1), 1u);  // top row stored last

    host.logLines.clear();
    // Columns 2 and 3 are asked of a bitmap 3 wide. The write after it offers 2 values for 3
    // pixels. Each call logs one line.
    editable.getPixels(read, 2, 0, 2, 1);  // one column beyond the edge
    std::vector<int32_t> tooSmall(2);
    editable.setPixels(tooSmall, 0, 0, 3, 1);
    EXPECT_EQ(host.logLines.size(), 2u);
}

// A drawing layer made where a gone one lived is a new layer: a texture made
// for the old one is made again for it, never handed the old one's name.
TEST_F(QBitmapTest, ANewLayerAtAGoneLayersAddressGetsItsOwnTextures) {
    // `std::optional` keeps its value inside itself, so `reset` followed by `emplace` builds the
    // second layer at the same address. Comparing layer pointers therefore cannot tell the two
    // apart, which is the case this test needs.
    std::optional<RecordingDrawingLayer> replaced;
    replaced.emplace(SCREEN_W, SCREEN_H);
    RecordingDrawingLayer* const first = &*replaced;
    m_attached.attach(platform::Platform{&host, first, nullptr, &content, nullptr});
    QEditableBitmap bitmap(2, 2);
    const platform::TextureHandle old = bitmap.texture()->handle();
    ASSERT_NE(old, 0u);
    replaced.reset();
    replaced.emplace(SCREEN_W, SCREEN_H);
    ASSERT_EQ(&*replaced, first) << "the new layer lives where the old one did";
    EXPECT_TRUE(replaced->textures.empty());
    // The texture still remembers a handle from the old layer. `handle()` has to notice the change
    // and make the texture again, which shows as an entry in the new layer's map, empty until now.
    const platform::TextureHandle made = bitmap.texture()->handle();
    EXPECT_EQ(replaced->textures.count(made), 1u) << "made again on the new layer";
    bitmap.texture()->destroy();
    EXPECT_TRUE(replaced->textures.at(made).destroyed);
    // The fixture's own layer goes back before `replaced` is destroyed at the end of the test;
    // otherwise the platform would still point at a dead layer when `TearDown` releases textures.
    m_attached.attach(platform::Platform{&host, &layer, nullptr, &content, nullptr});
}

TEST(QBitmapColours, PackAndUnpackChannelByChannel) {
    const struct {
        Color colour;
        uint32_t packed;
    } cases[] = {
        {Color(1, 0, 0, 1), 0xFF0000FF},
        {Color(0.5f, 0.5f, 0.5f, 0.5f), 0x7F7F7F7F},  // truncated toward zero
        {Color(0, 0, 1, 0), 0x00FF0000},
        {Color(0, 0, 0, 1), 0xFF000000},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<uint32_t>(QBitmap::toInt(c.colour)), c.packed);

    const Color alphaOnly = QBitmap::toColor(static_cast<int32_t>(0xFF000000u));
    EXPECT_EQ(alphaOnly, Color(0, 0, 0, 1));
    // `toInt` truncates, so a channel that came back from `toColor` even slightly too small would
    // drop by one. The multiplication puts v in all four channels, so alpha is tested along with
    // the colours: 127 gives 0x7F7F7F7F.
    for (int v : {0, 1, 127, 128, 200, 254, 255}) {
        const int32_t grey = static_cast<int32_t>(0x01010101u * static_cast<uint32_t>(v));
        EXPECT_EQ(QBitmap::toInt(QBitmap::toColor(grey)), grey) << v;
    }
}

TEST_F(QBitmapTest, EmptyBitmapsAreClearAndRecordedUntilReleased) {
    QBitmap::releaseTextures();
    QBitmap blank(3, 4);
    QEditableBitmap editable(2, 2);
    EXPECT_EQ(blank.size(), QSize(3, 4));
    EXPECT_TRUE(editable.texture()->mipmaps());
    // Filled with -1 so that the zeros expected below must have been written by `getPixels`.
    std::vector<int32_t> p(12, -1);
    blank.getPixels(p, 0, 0, 3, 4);
    EXPECT_EQ(p, std::vector<int32_t>(12, 0));
    const platform::TextureHandle handle = blank.texture()->handle();
    // One for `blank` and one for `editable`.
    ASSERT_EQ(QBitmap::unmanagedTextures().size(), 2u);

    QBitmap::releaseTextures();
    EXPECT_TRUE(QBitmap::unmanagedTextures().empty());
    EXPECT_TRUE(layer.textures.at(handle).destroyed);
    // The bitmap still holds its texture object after the release; the object itself reports that
    // it is destroyed.
    EXPECT_TRUE(blank.texture()->destroyed());
}

// A mission makes its strips and its map again at every start: the textures
// of the last one must go with their bitmaps, not pile up.
TEST_F(QBitmapTest, RunTimeTexturesGoWithTheirLastBitmap) {
    QBitmap::releaseTextures();
    QBitmap kept(2, 2);
    platform::TextureHandle dropped = 0;
    // Each round makes one texture held by two bitmaps. Dropping `shared` leaves `copy` as the
    // last holder, and the texture goes when `copy` leaves scope at the end of the round.
    for (int i = 0; i < 3; ++i) {
        auto shared = std::make_shared<QBitmap>(5, 5);
        auto copy = shared->scaled(10, 10);
        dropped = shared->texture()->handle();
        shared.reset();
        EXPECT_FALSE(layer.textures.at(dropped).destroyed) << "a copy still holds it";
    }
    // This looks at the last round's handle only; the list below, down to `kept` alone, covers the
    // earlier rounds too.
    EXPECT_TRUE(layer.textures.at(dropped).destroyed);
    const std::vector<std::shared_ptr<QTexture>> live = QBitmap::unmanagedTextures();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], kept.texture());
}

// The copy samples the region one row lower, as the painter does: with the
// whole image, the top row is lost and the bottom row is doubled.
TEST_F(QBitmapTest, EditableCopiesUseThePaintersSourceConversion) {
    // Opaque colours that differ only in the red byte, one for each row, so a result shows which
    // source row it came from.
    const uint32_t A = 0xFF000001, B = 0xFF000002, C = 0xFF000003, D = 0xFF000004;
    addImage("rows", png(2, 4, {A, A, B, B, C, C, D, D}));
    auto rows = QBitmap::load("rows.png");
    ASSERT_TRUE(rows);

    auto whole = rows->toEditable();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), QSize(2, 4));
    EXPECT_EQ(whole->texture()->wrapMode(), platform::WrapMode::Clamp);
    std::vector<int32_t> p(8);
    whole->getPixels(p, 0, 0, 2, 4);
    // Row r of the copy reads source row r + 1, held at the last row: 1, 2, 3, 3 gives B, C, D, D.
    EXPECT_EQ(p, (std::vector<int32_t>{int32_t(B), int32_t(B), int32_t(C), int32_t(C), int32_t(D), int32_t(D),
                                       int32_t(D), int32_t(D)}));

    // Column 1, rows 1 and 2, which hold B and C. Read one row lower they give C and D, so the
    // shift reaches past the region into the image around it instead of stopping at the region's
    // edge.
    auto middle = rows->toEditable(QRect(1, 1, 1, 2));
    ASSERT_TRUE(middle);
    std::vector<int32_t> m(2);
    middle->getPixels(m, 0, 0, 1, 2);
    EXPECT_EQ(m, (std::vector<int32_t>{int32_t(C), int32_t(D)}));
}

TEST_F(QBitmapTest, SavedImagesLoadBackFromAStream) {
    TempDir dir;
    host.folder = dir.path().string();
    QEditableBitmap source(2, 1);
    source.setPixels({int32_t(RED), int32_t(0x80FFFFFFu)}, 0, 0, 2, 1);
    const std::string path = (dir.path() / "saved.png").string();
    {
        // The inner block ends the output stream's life before the same path is opened for
        // reading. The last argument of `open` is false for writing and true for reading.
        QStream out = QStream::open(QContext::instance(), path, false);
        ASSERT_TRUE(out.isOpen());
        EXPECT_TRUE(source.save(out, true));
    }
    QStream in = QStream::open(QContext::instance(), path, true);
    auto loaded = QBitmap::load(in);
    ASSERT_TRUE(loaded);
    std::vector<int32_t> p(2);
    loaded->getPixels(p, 0, 0, 2, 1);
    EXPECT_EQ(static_cast<uint32_t>(p[0]), RED);
    // The half-transparent white must come back bit for bit, so neither alpha nor colour may
    // change on the way through the file.
    EXPECT_EQ(static_cast<uint32_t>(p[1]), 0x80FFFFFFu);

    // A stream that was never opened makes `save` return false and `load` return null.
    QStream closed;
    EXPECT_FALSE(source.save(closed, true));
    EXPECT_FALSE(QBitmap::load(closed));
}

// Every file of the fuzzer's corpus, replayed: none may crash the loader.
TEST_F(QBitmapTest, FuzzCorpusLoadsOrFailsCleanly) {
    const std::filesystem::path corpus = std::filesystem::path(SKYFRAY_FIXTURES) / "images" / "corpus";
    int files = 0, decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        addImage("corpus/item", bytes);
        auto bitmap = QBitmap::load("corpus/item.png");
        if (bitmap) {
            EXPECT_GT(bitmap->width(), 0);
            // Copying makes the loader's result go through a full pixel read as well, so a bitmap
            // whose size and pixels disagree has a chance to show it.
            auto copy = bitmap->toEditable();
            EXPECT_TRUE(copy);
            ++decoded;
        }
        ++files;
    }
    // The corpus must hold at least one file that is refused and one that loads. An empty folder
    // fails here too, as 0 is not greater than 0.
    EXPECT_GT(files, decoded);
    EXPECT_GT(decoded, 0);
}

}  // namespace
