#pragma once

// A context with a fake host, packaged content held in memory and the
// recording drawing layer, for the bitmap, painter and font tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/QContext.h"
#include "framework/graphics/ImageCodec.h"
#include "framework/graphics/QBitmap.h"
#include "support/AttachedPlatform.h"
#include "support/FakeHost.h"
#include "support/RecordingDrawingLayer.h"

class GraphicsFixture : public ::testing::Test {
protected:
    static constexpr int SCREEN_W = 320;
    static constexpr int SCREEN_H = 200;

    void SetUp() override {
        host.width = SCREEN_W;
        host.height = SCREEN_H;
        m_attached.attach(platform::Platform{&host, &layer, nullptr, &content, nullptr});
    }
    // Runs before the members are destroyed, so the textures are released while the layer still
    // exists.
    void TearDown() override { QBitmap::releaseTextures(); }

    // An image given top row first as packed pixels, stored as a PNG file.
    static std::string png(int w, int h, const std::vector<uint32_t>& topDown) {
        // The encoder takes the bottom row first: with h = 2, top row 0 lands in row 1. The lowest
        // byte goes first, so RED becomes FF 00 00 FF. topDown must hold at least w * h entries.
        std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    bottomUp[((static_cast<size_t>(h - 1 - y) * w) + x) * 4 + c] =
                        static_cast<uint8_t>(topDown[static_cast<size_t>(y) * w + x] >> (8 * c));
        std::vector<uint8_t> bytes = ImageCodec::encodePng(w, h, bottomUp.data());
        return std::string(bytes.begin(), bytes.end());
    }
    static std::string png(int w, int h, uint32_t fill) {
        return png(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, fill));
    }
    // The name has no extension: content added as "menu/font/test" is loaded as
    // "menu/font/test.png".
    void addImage(const std::string& assetName, const std::string& bytes) {
        content.add(assetName, platform::AssetKind::Image, bytes);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : host.logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    AttachedPlatform m_attached;
    FakeHost host;
    FakeContent content;
    RecordingDrawingLayer layer{SCREEN_W, SCREEN_H};
};

// Packed as alpha, blue, green, red from the high byte down.
constexpr uint32_t RED = 0xFF0000FF;
constexpr uint32_t GREEN = 0xFF00FF00;
constexpr uint32_t BLUE = 0xFFFF0000;
constexpr uint32_t CLEAR = 0x00000000;
