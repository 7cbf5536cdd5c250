#pragma once

// A drawing layer without a GPU: it records every call, with each quad's
// corners after the matrices in target pixels, and paints textured quads in
// software (nearest texel, alpha blending, a clip mask in place of the depth
// buffer), so painter logic and its pictures can be checked in plain tests.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"

class RecordingDrawingLayer : public platform::DrawingLayer {
public:
    struct Point {
        float x = 0, y = 0;
    };
    struct Texture {
        int width = 0, height = 0;
        bool mipmaps = false;
        platform::WrapMode wrap = platform::WrapMode::Clamp;
        std::vector<uint8_t> pixels;  // bottom row first
        bool destroyed = false;
        int uploads = 0;
    };
    struct Quad {
        platform::Rect destination;
        // Top left, top right, bottom right, bottom left of the destination,
        // in pixels of the target (y downward), after projection and model.
        std::array<Point, 4> corners;
        platform::TextureHandle texture = 0;
        platform::Rect source;
        platform::Material material = platform::Material::Default;
        platform::Colour colour;
        int targetDepth = 0;  // 0 for the screen, 1 for the first offscreen target ...
    };
    // One pixel target (the screen or an offscreen one).
    struct Target {
        int width = 0, height = 0;
        std::vector<float> rgba;  // bottom row first
        std::vector<uint8_t> masked;
    };

    RecordingDrawingLayer(int screenWidth, int screenHeight);

    platform::TextureHandle createTexture(int width, int height, const uint8_t* pixels, bool mipmaps,
                                          platform::WrapMode wrap) override;
    void updateTexture(platform::TextureHandle texture, const uint8_t* pixels) override;
    void setWrapMode(platform::TextureHandle texture, platform::WrapMode wrap) override;
    void destroyTexture(platform::TextureHandle texture) override;

    void pushMatrices() override;
    void popMatrices() override;
    void setProjection(const platform::Matrix4x4& projection) override;
    void loadPixelProjection(float left, float right, float bottom, float top) override;
    void setModelTransform(const platform::Matrix4x4& model) override;

    void clear(float red, float green, float blue, float alpha, bool colour, bool depth) override;
    void drawQuad(const platform::Rect& destination, platform::TextureHandle texture, const platform::Rect& source,
                  platform::Material material, const platform::Colour& colour) override;
    void drawMesh(const std::vector<platform::MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                  const platform::Matrix4x4& transform, platform::TextureHandle texture, platform::Material material,
                  const platform::Colour& colour) override;

    void pushRenderTarget(int width, int height, int depthBits) override;
    void popRenderTarget() override;
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) override;
    int drawCallCount() const override { return static_cast<int>(quads.size()); }

    // The active target's pixel at (x, y), y from the top, as packed bytes
    // (red lowest, alpha highest).
    uint32_t pixelAt(int x, int y) const;
    const Target& activeTarget() const { return targets.back(); }
    // Where the current matrices put a point of model space, in target pixels.
    Point mapped(float x, float y) const;

    std::vector<std::string> calls;  // "pushMatrices", "clear depth", "drawQuad" ...
    std::vector<Quad> quads;
    std::map<platform::TextureHandle, Texture> textures;
    std::vector<Target> targets;  // the screen first, the active target last
    int matrixDepth = 0;          // pushes not yet popped

private:
    struct Matrices {
        platform::Matrix4x4 projection, model;
    };
    void paint(const Quad& quad);

    std::vector<Matrices> m_stack;
    platform::TextureHandle m_nextHandle = 1;
};
