#include "framework/graphics/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Offset of the length field of the first chunk of that type, or 0.
size_t chunkAt(const std::vector<uint8_t>& png, const char* type) {
    for (size_t at = 8; at + 8 <= png.size();) {
        size_t length = size_t(png[at]) << 24 | size_t(png[at + 1]) << 16 | size_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
        at += length + 12;
    }
    return 0;
}

}  // namespace

TEST(ImageCodecTest, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    const uint8_t pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::vector<uint8_t> png = ImageCodec::encodePng(2, 2, pixels);
    ASSERT_TRUE(ImageCodec::decode(png).ok());

    // The decoder would grow its buffer to the claimed 1.5 GB first.
    size_t idat = chunkAt(png, "IDAT");
    ASSERT_NE(idat, 0u);
    png[idat] = 0x5a;
    ImageCodec::Image forged = ImageCodec::decode(png);
    EXPECT_FALSE(forged.ok());
    EXPECT_NE(forged.error.find("chunk"), std::string::npos) << forged.error;
}
