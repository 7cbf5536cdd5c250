#pragma once

#include "platform/Letterbox.h"
#include "platform/host.h"

namespace platform {

// The drawing layer on OpenGL ES 2 (WebGL 1 in the browser). The game draws
// a picture of a fixed size; the layer fits it into whatever the window is.
class GlDrawingLayer : public DrawingLayer {
public:
    GlDrawingLayer(int pictureWidth, int pictureHeight);

    // Starts a frame on a window framebuffer of the given size: the bars
    // around the picture are cleared black, drawing is confined to the picture.
    void beginFrame(int framebufferWidth, int framebufferHeight);
    const Letterbox& letterbox() const { return m_letterbox; }

    void setProjection(const Matrix4x4& projection) override;
    void clear(float red, float green, float blue, float alpha, bool colour, bool depth) override;
    int drawCallCount() const override { return m_drawCalls; }

    // Being written: the textured drawing.
    TextureHandle createTexture(int, int, const uint8_t*, bool, WrapMode) override { return 0; }
    void updateTexture(TextureHandle, const uint8_t*) override {}
    void setWrapMode(TextureHandle, WrapMode) override {}
    void destroyTexture(TextureHandle) override {}
    void pushMatrices() override {}
    void popMatrices() override {}
    void loadPixelProjection(float, float, float, float) override {}
    void setModelTransform(const Matrix4x4&) override {}
    void drawQuad(const Rect&, TextureHandle, const Rect&, Material, const Colour&) override {}
    void drawMesh(const std::vector<MeshVertex>&, const std::vector<uint16_t>&, const Matrix4x4&, TextureHandle,
                  Material, const Colour&) override {}
    void pushRenderTarget(int, int, int) override {}
    void popRenderTarget() override {}
    std::vector<uint8_t> readPixels(int, int, int, int) override { return {}; }

    const Matrix4x4& projection() const { return m_projection; }

private:
    int m_pictureWidth, m_pictureHeight;
    Letterbox m_letterbox;
    Matrix4x4 m_projection;
    int m_drawCalls = 0;
};

}  // namespace platform
