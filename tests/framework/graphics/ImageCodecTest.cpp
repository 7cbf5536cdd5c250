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

namespace {

// Offset of the first segment with that marker in a JPEG, or 0.
size_t segmentAt(const std::vector<uint8_t>& jpeg, uint8_t marker) {
    for (size_t at = 2; at + 4 <= jpeg.size();) {
        if (jpeg[at + 1] == marker) return at;
        at += 2 + (size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return 0;
}

std::vector<uint8_t> smallJpeg() {
    std::vector<uint8_t> pixels(8 * 8 * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37);
    return ImageCodec::encodeJpeg(8, 8, pixels.data());
}

}  // namespace

// The decoder writes a table's symbols into arrays of 256 and decodes a scan
// with whatever tables it names, defined or not.
TEST(ImageCodecTest, JpegHuffmanTablesThatDoNotFitOrDoNotExistAreRefused) {
    const std::vector<uint8_t> good = smallJpeg();
    ASSERT_TRUE(ImageCodec::decode(good).ok());
    const size_t tables = segmentAt(good, 0xC4), scan = segmentAt(good, 0xDA);
    ASSERT_NE(tables, 0u);
    ASSERT_NE(scan, 0u);

    std::vector<uint8_t> tooManyCodes = good;
    tooManyCodes[tables + 5 + 15] = 255;  // the first table's count of 16-bit codes
    tooManyCodes[tables + 5 + 14] = 255;

    std::vector<uint8_t> undefinedTable = good;
    undefinedTable[scan + 6] = 0x33;  // the first component's DC and AC table slots

    for (const std::vector<uint8_t>* forged : {&tooManyCodes, &undefinedTable}) {
        ImageCodec::Image image = ImageCodec::decode(*forged);
        EXPECT_FALSE(image.ok());
        EXPECT_NE(image.error.find("Huffman"), std::string::npos) << image.error;
    }
}
