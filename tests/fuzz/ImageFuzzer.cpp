// Feeds arbitrary bytes to the image decoder and to the bitmap loader. Any
// crash, sanitizer report or broken invariant below is a bug: a decoded image
// has a size within the limits and exactly its pixels, a failure says why,
// and the loader turns every failure into null.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/data/Stream.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/graphics/QBitmap.h"

namespace {

// Names the broken invariant before stopping, so a finding says what failed.
constexpr size_t SMALL_IMAGE_BYTES = 256 * 256 * 4;

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken invariant: %s\n", what);
    std::abort();
}

#define CHECK(condition) check(condition, #condition)

// Packaged content holding the one image under test.
class OneImage : public platform::ContentStore {
public:
    std::optional<std::vector<uint8_t>> load(std::string_view assetName, platform::AssetKind kind) const override {
        if (assetName != "fuzz/image" || kind != platform::AssetKind::Image) return std::nullopt;
        return bytes;
    }
    std::vector<uint8_t> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ImageCodec::Image image = ImageCodec::decode(data, size);
    if (image.ok()) {
        CHECK(ImageCodec::validSize(image.width, image.height));
        CHECK(image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4);
        // What decodes also encodes and decodes back to the same pixels
        // (small images only: the encoder is slow under the sanitizers).
        if (image.pixels.size() <= SMALL_IMAGE_BYTES) {
            std::vector<uint8_t> again = ImageCodec::encodePng(image.width, image.height, image.pixels.data());
            ImageCodec::Image back = ImageCodec::decode(again);
            CHECK(back.ok() && back.pixels == image.pixels);
        }
    } else {
        CHECK(!image.error.empty() && image.pixels.empty());
    }

    static OneImage content;
    content.bytes.assign(data, data + size);
    platform::Platform withTheImage;
    withTheImage.content = &content;
    QContext::instance().attach(withTheImage);
    std::shared_ptr<QBitmap> bitmap = QBitmap::load("fuzz/image.png");
    CHECK(static_cast<bool>(bitmap) == image.ok());
    if (bitmap) {
        CHECK(bitmap->width() == image.width && bitmap->height() == image.height);
        std::vector<int32_t> corner(1);
        bitmap->getPixels(corner, 0, 0, 1, 1);
    }
    QBitmap::releaseTextures();
    return 0;
}
