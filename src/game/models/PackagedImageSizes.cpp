/*
 * Answers image requests with a scaled width and height alone, read from the header of a packaged
 * PNG or JPEG without decoding it, so the bitmap pointer stays empty. The content store supplies
 * the bytes, and the PNG reader is tried before the JPEG one.
 */
#include "game/models/PackagedImageSizes.h"

#include "framework/data/QFile.h"
#include "framework/shell/QContext.h"

namespace {

int bigEndian16(const std::vector<uint8_t>& b, size_t at) { return (b[at] << 8) | b[at + 1]; }

int64_t bigEndian32(const std::vector<uint8_t>& b, size_t at) {
    // The top byte is widened first, so a value of 0x80 or more there stays positive instead of
    // overflowing an int.
    return (int64_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

bool readPngSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    static const uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The width sits at bytes 16 to 19 and the height at 20 to 23, so 24 bytes suffice.
    if (bytes.size() < 24) return false;
    for (size_t i = 0; i < 8; ++i) {
        if (bytes[i] != SIGNATURE[i]) return false;
    }
    const int64_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool readJpegSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return false;
    size_t at = 2;
    // The furthest byte read below is at + 8.
    while (at + 9 < bytes.size()) {
        if (bytes[at] != 0xFF) return false;
        const uint8_t marker = bytes[at + 1];
        // Start-of-frame markers carry the size; 0xC4, 0xC8 and 0xCC do not.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = bigEndian16(bytes, at + 5);
            width = bigEndian16(bytes, at + 7);
            return width > 0 && height > 0;
        }
        // The length counts its own two bytes but not the marker's: 16 moves on by 18. Even a
        // length of 0 advances, so the loop ends.
        at += 2 + static_cast<size_t>(bigEndian16(bytes, at + 2));
    }
    return false;
}

}  // namespace

bool PackagedImageSizes::readSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    return readPngSize(bytes, width, height) || readJpegSize(bytes, width, height);
}

ObjImage PackagedImageSizes::load(const std::string& name, float scale) {
    platform::ContentStore* content = QContext::instance().platform().content;
    if (!content) return {};
    auto bytes = content->load(QFile::GetAssetName(name), platform::AssetKind::Image);
    if (!bytes) return {};
    ObjImage image;
    if (!readSize(*bytes, image.width, image.height)) {
        QContext::instance().log(name + ": image: not a PNG or JPEG file");
        return {};
    }
    // Fractions are cut off: 25 at scale 0.5 gives 12.
    image.width = static_cast<int>(static_cast<float>(image.width) * scale);
    image.height = static_cast<int>(static_cast<float>(image.height) * scale);
    image.present = true;
    return image;
}
