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

    const Matrix4x4& projection() const { return m_projection; }

private:
    int m_pictureWidth, m_pictureHeight;
    Letterbox m_letterbox;
    Matrix4x4 m_projection;
    int m_drawCalls = 0;
};

}  // namespace platform
