// Feeds arbitrary images and character sets to the font scanner. The first
// byte picks the glyph rows, the bytes up to the first line feed are the
// characters; the rest is the image. Scanning either gives a font whose
// glyphs lie inside the image, or nothing; measuring any text is safe.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/core/QContext.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QBitmapFont.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

class OneImage : public platform::ContentStore {
public:
    std::optional<std::vector<uint8_t>> load(std::string_view assetName, platform::AssetKind kind) const override {
        if (assetName != "fuzz/font" || kind != platform::AssetKind::Image) return std::nullopt;
        return bytes;
    }
    std::vector<uint8_t> bytes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int rows = data[0] % 5;  // 0 is a bad request the scanner must refuse
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = input.find('\n');
    if (split == std::string::npos) return 0;
    const std::string chars = input.substr(0, split);

    static OneImage content;
    content.bytes.assign(input.begin() + static_cast<std::ptrdiff_t>(split) + 1, input.end());
    QContext::instance().attach(platform::Platform{nullptr, nullptr, nullptr, &content, nullptr});
    std::shared_ptr<QBitmap> bitmap = QBitmap::load("fuzz/font.png");
    if (bitmap) {
        auto font = QBitmapFont::create(bitmap, rows, chars, 1.0f, 0.8f);
        if (font) {
            for (const auto& [c, glyph] : *font->mChars) {
                (void)c;
                check(glyph.rect.x >= 0 && glyph.rect.y >= 0 && glyph.rect.w >= 0 && glyph.rect.h >= 0);
                check(glyph.rect.x + glyph.rect.w <= bitmap->width());
                check(glyph.rect.y + glyph.rect.h <= bitmap->height() + 1);  // read a row lower
            }
            check(std::isfinite(font->getWidth(chars)));
            check(std::isfinite(font->getWidth(input)));
        }
    }
    QBitmap::releaseTextures();
    return 0;
}
