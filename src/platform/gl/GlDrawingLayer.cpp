#include "platform/gl/GlDrawingLayer.h"

#include <GLES2/gl2.h>

#include <cmath>

namespace platform {

GlDrawingLayer::GlDrawingLayer(int pictureWidth, int pictureHeight)
    : m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight) {}

void GlDrawingLayer::beginFrame(int framebufferWidth, int framebufferHeight) {
    m_drawCalls = 0;
    m_letterbox = Letterbox::fit(static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight),
                                 static_cast<float>(framebufferWidth), static_cast<float>(framebufferHeight));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // GL counts rows from the bottom; the letterbox from the top.
    int x = static_cast<int>(std::lround(m_letterbox.x));
    int width = static_cast<int>(std::lround(m_letterbox.width));
    int height = static_cast<int>(std::lround(m_letterbox.height));
    int y = framebufferHeight - static_cast<int>(std::lround(m_letterbox.y)) - height;
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
}

void GlDrawingLayer::setProjection(const Matrix4x4& projection) { m_projection = projection; }

void GlDrawingLayer::clear(float red, float green, float blue, float alpha, bool colour, bool depth) {
    GLbitfield mask = (colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0);
    if (!mask) return;
    glClearColor(red, green, blue, alpha);
    glDepthMask(GL_TRUE);
    glClear(mask);
}

}  // namespace platform
