#pragma once

#include <vector>

#include "platform/host.h"

// A drawing layer that only counts what it is asked to draw, so a benchmark
// measures the game and the painter, not the GPU. Every quad and every mesh
// counts as a draw call, as if nothing were batched.
class CountingLayer : public platform::DrawingLayer {
public:
    platform::TextureHandle createTexture(int, int, const uint8_t*, bool, platform::WrapMode) override {
        return ++textures;
    }
    void updateTexture(platform::TextureHandle, const uint8_t*) override {}
    void setWrapMode(platform::TextureHandle, platform::WrapMode) override {}
    void destroyTexture(platform::TextureHandle) override {}
    void pushMatrices() override {}
    void popMatrices() override {}
    void setProjection(const platform::Matrix4x4&) override {}
    void loadPixelProjection(float, float, float, float) override {}
    // Something of every call is kept so that the compiler cannot drop the
    // work that led to it.
    void setModelTransform(const platform::Matrix4x4& m) override { last = m.m[12]; }
    void clear(float, float, float, float, bool, bool) override {}
    void drawQuad(const platform::Rect& d, platform::TextureHandle, const platform::Rect&, platform::Material,
                  const platform::Colour&) override {
        ++quads;
        last += d.x;
    }
    void drawMesh(const std::vector<platform::MeshVertex>&, const std::vector<uint16_t>&, const platform::Matrix4x4&,
                  platform::TextureHandle, platform::Material, const platform::Colour&) override {
        ++quads;
    }
    void pushRenderTarget(int, int, int) override {}
    void popRenderTarget() override {}
    std::vector<uint8_t> readPixels(int, int, int w, int h) override {
        return std::vector<uint8_t>(static_cast<size_t>(w) * h * 4);
    }
    int drawCallCount() const override { return quads; }

    platform::TextureHandle textures = 0;
    int quads = 0;
    float last = 0;
};
