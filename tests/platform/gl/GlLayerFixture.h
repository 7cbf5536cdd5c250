#pragma once

// A 64x64 offscreen picture with a drawing layer on it, a pixel projection
// with y downward, and the layer's log lines collected.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlDrawingLayer.h"
#include "platform/gl/MatrixMath.h"
#include "support/GlTestContext.h"
#include "support/GoldenImage.h"

namespace gltest {

using platform::Colour;
using platform::Material;
using platform::Matrix4x4;
using platform::Rect;
using platform::TextureHandle;
using platform::WrapMode;

constexpr Rect WHOLE{0, 0, 1, 1};
constexpr Colour WHITE{1, 1, 1, 1};

inline Matrix4x4 translation(float x, float y, float z = 0) {
    Matrix4x4 m;
    m.at(0, 3) = x;
    m.at(1, 3) = y;
    m.at(2, 3) = z;
    return m;
}

// Turns clockwise on a y-downward screen about (cx, cy).
inline Matrix4x4 rotationAbout(float degrees, float cx, float cy) {
    float radians = degrees * 3.14159265f / 180, c = std::cos(radians), s = std::sin(radians);
    Matrix4x4 rotation;
    rotation.at(0, 0) = c;
    rotation.at(0, 1) = -s;
    rotation.at(1, 0) = s;
    rotation.at(1, 1) = c;
    return platform::multiplied(translation(cx, cy), platform::multiplied(rotation, translation(-cx, -cy)));
}

// The usual GL perspective: the viewer looks down -z.
inline Matrix4x4 perspective(float fovYDegrees, float aspect, float near, float far) {
    float f = 1 / std::tan(fovYDegrees * 3.14159265f / 360);
    Matrix4x4 m;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    m.at(2, 2) = (far + near) / (near - far);
    m.at(2, 3) = 2 * far * near / (near - far);
    m.at(3, 2) = -1;
    m.at(3, 3) = 0;
    return m;
}

// Pixels of a texture, bottom row first, from a function of (x, y-from-top).
template <class Pixel>
std::vector<uint8_t> texturePixels(int width, int height, Pixel pixel) {
    std::vector<uint8_t> pixels;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            Rgba p = pixel(x, height - 1 - row);
            for (int channel : {p.red, p.green, p.blue, p.alpha}) pixels.push_back(static_cast<uint8_t>(channel));
        }
    return pixels;
}

class GlLayerTest : public ::testing::Test {
protected:
    static constexpr int SIZE = 64;

    void SetUp() override {
        SKIP_WITHOUT_GL(gl);
        layer = std::make_unique<platform::GlDrawingLayer>(SIZE, SIZE,
                                                           [this](std::string_view line) { logs.emplace_back(line); });
        layer->beginFrame(gl.width(), gl.height());
        layer->loadPixelProjection(0, SIZE, SIZE, 0);
    }

    std::vector<uint8_t> picture() { return layer->readPixels(0, 0, SIZE, SIZE); }
    // A pixel of the picture, y from the top as the projection has it.
    Rgba at(int x, int yFromTop) { return pixelAt(layer->readPixels(x, SIZE - 1 - yFromTop, 1, 1), 1, 0, 0); }

    // 16x16, red top left, green top right, blue bottom left, yellow bottom right.
    TextureHandle quadrants() {
        auto pixels = texturePixels(16, 16, [](int x, int y) {
            if (y < 8) return x < 8 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
            return x < 8 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255};
        });
        return layer->createTexture(16, 16, pixels.data(), false, WrapMode::Clamp);
    }
    TextureHandle solid(Rgba colour) {
        auto pixels = texturePixels(1, 1, [colour](int, int) { return colour; });
        return layer->createTexture(1, 1, pixels.data(), false, WrapMode::Clamp);
    }
    void fill(Rgba colour) {
        layer->clear(colour.red / 255.0f, colour.green / 255.0f, colour.blue / 255.0f, colour.alpha / 255.0f, true,
                     true);
    }

    GlTestContext gl{SIZE, SIZE};  // declared first: outlives the layer
    std::unique_ptr<platform::GlDrawingLayer> layer;
    std::vector<std::string> logs;
};

inline bool near(Rgba actual, Rgba expected, int tolerance = 2) {
    return std::abs(actual.red - expected.red) <= tolerance && std::abs(actual.green - expected.green) <= tolerance &&
           std::abs(actual.blue - expected.blue) <= tolerance && std::abs(actual.alpha - expected.alpha) <= tolerance;
}

}  // namespace gltest

inline std::ostream& operator<<(std::ostream& out, const Rgba& p) {
    return out << "(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
}
