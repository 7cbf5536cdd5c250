// Images the content build packed into an atlas page must behave, for every
// caller, exactly like the image loaded from its own file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/data/QStream.h"
#include "framework/graphics/AtlasFingerprint.h"
#include "framework/graphics/GraphicsFixture.h"
#include "framework/graphics/QEditableBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

constexpr int W = 5, H = 4;              // the image
constexpr int PAGE_W = 16, PAGE_H = 12;  // its page
// The image covers columns 6 to 10 and rows 3 to 6 of the page. With its border it covers columns
// 4 to 12 and rows 1 to 8, which still fits into 16 by 12.
constexpr int AT_X = 6, AT_Y = 3;        // where it sits there, rows from the top
constexpr int BORDER = 2;

// Every pixel its own colour, one row half transparent.
std::vector<uint32_t> imagePixels() {
    std::vector<uint32_t> p;
    // The highest byte is alpha. The other bytes reach at most 40 * 4 + 1 = 161, 50 * 3 + 2 = 152
    // and 7 * 4 * 3 + 3 = 87, all below 256, so none spills into its neighbour.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            p.push_back((y == 1 ? 0x80000000u : 0xFF000000u) | uint32_t(40 * x + 1) | uint32_t(50 * y + 2) << 8 |
                        uint32_t(7 * x * y + 3) << 16);
    return p;
}

// A page of foreign pixels with the image and its border of repeated edge pixels.
std::vector<uint32_t> pagePixels() {
    // Green fills the rest of the page, so that a read beyond the border shows up as a wrong
    // colour.
    std::vector<uint32_t> page(static_cast<size_t>(PAGE_W) * PAGE_H, GREEN);
    const std::vector<uint32_t> image = imagePixels();
    // Rows run from -2 to 5, and the clamp takes -2 and -1 to image row 0 and 4 and 5 to row 3;
    // columns work the same way. Sampling slightly past an edge thus meets the colour of that
    // edge.
    for (int y = -BORDER; y < H + BORDER; ++y)
        for (int x = -BORDER; x < W + BORDER; ++x)
            page[static_cast<size_t>(AT_Y + y) * PAGE_W + AT_X + x] =
                image[static_cast<size_t>(std::clamp(y, 0, H - 1)) * W + std::clamp(x, 0, W - 1)];
    return page;
}

// Keeps what is written to it.
class Collected : public Stream {
public:
    // The tests just write to this stream; a read reports no bytes.
    size_t read(uint8_t*, size_t) override { return 0; }
    size_t write(const uint8_t* buffer, size_t count) override {
        bytes.insert(bytes.end(), buffer, buffer + count);
        return count;
    }
    bool canWrite() const override { return true; }
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> savedPng(const QBitmap& bitmap) {
    QStream stream;
    stream.stream = std::make_unique<Collected>();
    EXPECT_TRUE(bitmap.save(stream, true));
    // The QStream owns the collector, so the bytes are copied out before both go away at the end
    // of the function. The cast relies on save leaving the same stream object in place.
    return static_cast<Collected&>(*stream.stream).bytes;
}

// Offers one image in two forms: as its own file and inside an atlas page that an index line
// points to. Tests load it by name, which can go through the index, and compare it with
// wholeImage, which decodes the bytes of the file from a stream and has no name to look up.
class AtlasBitmapTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        imageBytes = png(W, H, imagePixels());
        addImage("obj/a", imageBytes);
        addImage("obj/atlas-0", png(PAGE_W, PAGE_H, pagePixels()));
        // The line holds the image name, the page name, x, y, width and height within the page,
        // and the fingerprint of the image's own file. The numbers repeat AT_X, AT_Y, W and H and
        // have to change with them.
        writeIndex("obj/a obj/atlas-0 6 3 5 4 " + fingerprint(imageBytes) + "\n");
    }
    void writeIndex(const std::string& text) { content.add("atlas", platform::AssetKind::Data, text); }
    static std::string fingerprint(const std::string& bytes) {
        return atlasFingerprint(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    // The same image as a texture of its own, as the file gives it.
    std::shared_ptr<QBitmap> wholeImage() {
        QStream stream;
        // Uses imageBytes as they are at the time of the call, so a test that replaces them
        // compares against the new file.
        stream.stream = std::make_unique<MemoryStream>(std::vector<uint8_t>(imageBytes.begin(), imageBytes.end()));
        return QBitmap::load(stream);
    }
    std::vector<float> screenAfter(const std::function<void(QPainter&, const QBitmap*)>& draw, const QBitmap* bitmap) {
        QPainter painter;
        // Starting from zeros makes two runs comparable and lets a test tell whether something was
        // drawn.
        painter.clear(0, 0, 0, 0);
        painter.initScreenMatrix();
        draw(painter, bitmap);
        return layer.targets.front().rgba;
    }

    std::string imageBytes;
};

TEST_F(AtlasBitmapTest, APackedImageComesFromItsPageWithItsOwnSizes) {
    auto packed = QBitmap::load("obj/a.png");
    ASSERT_TRUE(packed);
    // The texture is the whole page, 16 wide, while the bitmap reports the 5 by 4 of the image.
    EXPECT_EQ(packed->texture()->width(), PAGE_W);
    EXPECT_FALSE(packed->coversWholeTexture());
    EXPECT_EQ(packed->size(), QSize(W, H));
    EXPECT_EQ(packed->pixelWidth(), W);
    EXPECT_EQ(packed->pixelHeight(), H);

    auto half = QBitmap::load("obj/a.png", 0.5f);
    ASSERT_TRUE(half);
    // 5 * 0.5 = 2.5 becomes 2. The scale changes the size but not the pixel sizes, which stay
    // those of the image.
    EXPECT_EQ(half->size(), QSize(2, 2));
    EXPECT_EQ(half->pixelWidth(), W);
    EXPECT_EQ(half->scaled(9, 9)->pixelHeight(), H);
    EXPECT_EQ(half->texture(), packed->texture());  // one page for all
}

TEST_F(AtlasBitmapTest, PixelsCopiesAndSavedFilesAreTheImagesAlone) {
    auto packed = QBitmap::load("obj/a.png");
    auto whole = wholeImage();
    ASSERT_TRUE(packed && whole);

    std::vector<int32_t> a(W * H), b(W * H);
    packed->getPixels(a, 0, 0, W, H);
    whole->getPixels(b, 0, 0, W, H);
    EXPECT_EQ(a, b);
    std::vector<int32_t> part(2 * 3, 7);
    // The page does have pixels in that column, the border, so the limit has to be the image's
    // width and not the texture's.
    packed->getPixels(part, 4, 1, 2, 3);  // one column beyond the image: refused, untouched
    EXPECT_EQ(part, std::vector<int32_t>(6, 7));
    EXPECT_TRUE(logged("getPixels"));

    // The last rectangle sticks out by one pixel on every side, where the page holds border
    // pixels; the copy must still equal the one made from the whole image.
    for (const QRect& r : {QRect(0, 0, W, H), QRect(1, 1, 3, 2), QRect(0, 3, 5, 1), QRect(-1, -1, 7, 6)}) {
        SCOPED_TRACE(r.x * 10 + r.w);
        auto fromPage = packed->toEditable(r);
        auto fromFile = whole->toEditable(r);
        ASSERT_TRUE(fromPage && fromFile);
        EXPECT_EQ(fromPage->size(), fromFile->size());
        EXPECT_EQ(fromPage->texture()->pixels(), fromFile->texture()->pixels());
    }

    EXPECT_EQ(savedPng(*packed), savedPng(*whole));
}

TEST_F(AtlasBitmapTest, DrawsTheSamePixelsAsTheWholeImage) {
    auto packed = QBitmap::load("obj/a.png");
    auto whole = wholeImage();
    ASSERT_TRUE(packed && whole);
    using Draw = std::function<void(QPainter&, const QBitmap*)>;
    const std::pair<const char*, Draw> draws[] = {
        {"at its size", [](QPainter& p, const QBitmap* b) { p.drawPixmap(10, 20, b); }},
        {"stretched", [](QPainter& p, const QBitmap* b) { p.drawPixmap(QRectF(3.3f, 4.1f, 37.3f, 23.3f), b); }},
        {"a part",
         [](QPainter& p, const QBitmap* b) { p.drawPixmap(QRectF(3.3f, 4.1f, 30.3f, 40.3f), b, QRectF(1, 1, 3, 3)); }},
        {"the bottom row",
         [](QPainter& p, const QBitmap* b) { p.drawPixmap(QRectF(0.3f, 0.1f, 50.3f, 9.3f), b, QRectF(0, 3, 5, 1)); }},
        {"nine slices",
         [](QPainter& p, const QBitmap* b) { p.drawStretchedPixmap(QRectF(20.3f, 30.1f, 61.3f, 47.3f), b); }},
    };
    // Sizes with no pixel centre on a texel edge, where the nearest texel
    // would hang on rounding alone.
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        const std::vector<float> fromFile = screenAfter(draw, whole.get());
        EXPECT_EQ(screenAfter(draw, packed.get()), fromFile);
        // Two blank screens would be equal as well, so at least one value has to differ from zero.
        EXPECT_NE(std::count(fromFile.begin(), fromFile.end(), 0.0f), static_cast<long>(fromFile.size()));
    }
}

TEST_F(AtlasBitmapTest, TheImagesOwnFileIsUsedWhenThePageCannotStandForIt) {
    struct Case {
        const char* name;
        std::function<void()> change;
        QBitmap::WrapMode wrap;
    };
    const Case cases[] = {
        {"a repeating image", [] {}, QBitmap::WrapMode::Repeat},
        {"the file replaced after the build",
         [this] {
             imageBytes = png(W, H, RED);
             addImage("obj/a", imageBytes);
         },
         QBitmap::WrapMode::Clamp},
        {"no page",
         [this] {
             content.items.erase({"obj/atlas-0", platform::AssetKind::Image});
         },
         QBitmap::WrapMode::Clamp},
        {"a region beyond the page",
         [this] { writeIndex("obj/a obj/atlas-0 14 3 5 4 " + fingerprint(imageBytes) + "\n"); },
         QBitmap::WrapMode::Clamp},
        {"a broken index line", [this] { writeIndex("obj/a obj/atlas-0 6 three 5 4\n"); }, QBitmap::WrapMode::Clamp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();  // fresh content, read anew
        c.change();
        auto bitmap = QBitmap::load("obj/a.png", c.wrap);
        ASSERT_TRUE(bitmap);
        EXPECT_TRUE(bitmap->coversWholeTexture());
        EXPECT_EQ(bitmap->texture()->width(), W);
        EXPECT_EQ(bitmap->texture()->wrapMode(), c.wrap);
        std::vector<int32_t> a(W * H), b(W * H);
        bitmap->getPixels(a, 0, 0, W, H);
        wholeImage()->getPixels(b, 0, 0, W, H);
        EXPECT_EQ(a, b);
    }
    EXPECT_TRUE(logged("atlas.txt: line 1:"));
}

// The content ships a packed image only on its page: without its own file it
// is read there, and its pixels, once the page's are gone, are cut from the
// page's file rather than the page's pixels coming back whole.
TEST_F(AtlasBitmapTest, AnImageShippedOnlyOnItsPageIsReadFromThePage) {
    content.items.erase({"obj/a", platform::AssetKind::Image});
    auto packed = QBitmap::load("obj/a.png");
    ASSERT_TRUE(packed);
    EXPECT_FALSE(packed->coversWholeTexture());
    ASSERT_FALSE(packed->texture()->holdsPixels());
    std::vector<int32_t> a(W * H), b(W * H);
    wholeImage()->getPixels(b, 0, 0, W, H);
    packed->getPixels(a, 0, 0, W, H);
    EXPECT_EQ(a, b);
    std::vector<int32_t> row(W);
    packed->getPixels(row, 0, 2, W, 1);
    EXPECT_TRUE(std::equal(row.begin(), row.end(), b.begin() + 2 * W));
    EXPECT_FALSE(packed->texture()->holdsPixels()) << "cut from the page's file, not the page's pixels";
}

}  // namespace

// Packaged pictures let their pixels go once the drawing layer has them; every
// reader still gets what the file holds, and the pixels go again after.
TEST_F(AtlasBitmapTest, PackagedPixelsGoAfterUploadAndAreMadeAgainWhenRead) {
    // A picture with a transparent margin, so that its visible part is a part.
    std::vector<uint32_t> margined(8 * 6, CLEAR);
    for (int y = 2; y < 5; ++y)
        for (int x = 1; x < 4; ++x) margined[static_cast<size_t>(y) * 8 + x] = 0x40000000u | uint32_t(30 * x + y);
    const std::string marginedBytes = png(8, 6, margined);
    addImage("obj/m", marginedBytes);
    QStream stream;
    stream.stream = std::make_unique<MemoryStream>(std::vector<uint8_t>(marginedBytes.begin(), marginedBytes.end()));
    const std::shared_ptr<QBitmap> keptMargined = QBitmap::load(stream);  // made at run time: keeps its pixels

    auto packed = QBitmap::load("obj/a.png");
    auto ownFile = QBitmap::load("obj/m.png");
    auto whole = wholeImage();
    ASSERT_TRUE(packed && ownFile && whole && keptMargined);
    ASSERT_FALSE(packed->coversWholeTexture());
    EXPECT_FALSE(packed->texture()->holdsPixels());
    EXPECT_FALSE(ownFile->texture()->holdsPixels());
    EXPECT_TRUE(whole->texture()->holdsPixels());

    auto sameRect = [](const platform::Rect& a, const platform::Rect& b) {
        EXPECT_FLOAT_EQ(a.x, b.x);
        EXPECT_FLOAT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.width, b.width);
        EXPECT_FLOAT_EQ(a.height, b.height);
    };
    // The visible part needs no pixels.
    sameRect(ownFile->visiblePart(), keptMargined->visiblePart());
    EXPECT_LT(ownFile->visiblePart().width, 1.0f);
    EXPECT_FALSE(ownFile->texture()->holdsPixels());
    sameRect(packed->visiblePart(), whole->visiblePart());
    EXPECT_FALSE(packed->texture()->holdsPixels());

    std::vector<int32_t> a(W * H), b(W * H);
    packed->getPixels(a, 0, 0, W, H);
    whole->getPixels(b, 0, 0, W, H);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(packed->texture()->holdsPixels()) << "read from the image's own file, not its page";
    EXPECT_EQ(savedPng(*packed), savedPng(*whole));
    EXPECT_TRUE(packed->texture()->holdsPixels()) << "the one read last keeps them";
    std::vector<int32_t> m(8 * 6), kept(8 * 6);
    ownFile->getPixels(m, 0, 0, 8, 6);
    keptMargined->getPixels(kept, 0, 0, 8, 6);
    EXPECT_EQ(m, kept);
    EXPECT_FALSE(packed->texture()->holdsPixels()) << "reading another lets them go";
    EXPECT_EQ(packed->toEditable()->texture()->pixels(), whole->toEditable()->texture()->pixels());

    // A new drawing layer is given what the first one was, and the pixels go again.
    const std::vector<uint8_t> onFirst = layer.textures.at(packed->texture()->handle()).pixels;
    ownFile->getPixels(m, 0, 0, 8, 6);
    ASSERT_FALSE(packed->texture()->holdsPixels());
    RecordingDrawingLayer replaced(SCREEN_W, SCREEN_H);
    m_attached.attach(platform::Platform{&host, &replaced, nullptr, &content, nullptr});
    const platform::TextureHandle onNew = packed->texture()->handle();
    ASSERT_EQ(replaced.textures.count(onNew), 1u);
    EXPECT_EQ(replaced.textures.at(onNew).pixels, onFirst);
    EXPECT_EQ(onFirst, ImageCodec::decode(content.items.at({"obj/atlas-0", platform::AssetKind::Image})).pixels);
    EXPECT_FALSE(packed->texture()->holdsPixels());

    // A pixel read on its own may be read again every frame: those stay.
    EXPECT_EQ(ownFile->texture()->getPacked(2, 3), static_cast<uint32_t>(kept[2 * 8 + 2]));
    packed->getPixels(a, 0, 0, W, H);
    EXPECT_TRUE(ownFile->texture()->holdsPixels());

    // An own file changed since it was packed does not stand for the page.
    addImage("obj/a", png(W, H, RED));
    packed->getPixels(a, 0, 0, W, H);
    EXPECT_EQ(a, b);
    m_attached.attach(platform::Platform{&host, &layer, nullptr, &content, nullptr});
}
