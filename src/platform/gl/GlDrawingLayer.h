#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/common/Letterbox.h"
#include "platform/gl/ClipMask.h"
#include "platform/gl/GlPrograms.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/Overdraw.h"
#include "platform/gl/QuadBatch.h"
#include "platform/host.h"

namespace platform {

// The drawing layer on OpenGL ES 2 (WebGL 1 in the browser). The game draws
// a picture of a fixed size; the layer fits it into whatever the window is.
//
// Quads are transformed on the CPU and collected while they share a texture
// and a material; anything else (a mesh, a clear, a target switch, a
// read-back, a change to a texture in the batch, the end of the frame) sends
// them first, so the picture is that of drawing them one by one.
//
// Nothing uses depth: the clip mask is kept as geometry (ClipMask) and the
// masked materials' triangles are cut against it before they are sent; a
// depth clear lifts the mask. All drawing lands in the order it was asked
// for, meshes included.
//
// The GL context must be current whenever the layer is used; it sets itself
// up on first use and logs, once, when the GL cannot run its shaders.
class GlDrawingLayer : public DrawingLayer {
public:
    using LogSink = std::function<void(std::string_view)>;

    // Without a sink, problems go to stderr.
    GlDrawingLayer(int pictureWidth, int pictureHeight, LogSink log = {});
    ~GlDrawingLayer() override;
    GlDrawingLayer(const GlDrawingLayer&) = delete;
    GlDrawingLayer& operator=(const GlDrawingLayer&) = delete;

    // Starts a frame on a window framebuffer of the given size: the bars
    // around the picture are cleared black, drawing is confined to the picture.
    // drawingScale below 1 draws the frame on that share of the framebuffer
    // each way and stretches it over the whole at the frame's end: a quarter
    // of the pixels filled at one half (the player's Fast picture).
    void beginFrame(int framebufferWidth, int framebufferHeight, float drawingScale = 1);
    // Sends what is still batched; the frame's pixels are complete afterwards.
    void endFrame();
    // Waits until the GL has done all the drawing asked of it.
    void finish();
    const Letterbox& letterbox() const { return m_letterbox; }

    TextureHandle createTexture(int width, int height, const uint8_t* pixels, bool mipmaps, WrapMode wrap) override;
    void updateTexture(TextureHandle texture, const uint8_t* pixels) override;
    void setWrapMode(TextureHandle texture, WrapMode wrap) override;
    void destroyTexture(TextureHandle texture) override;

    void pushMatrices() override;
    void popMatrices() override;
    void setProjection(const Matrix4x4& projection) override;
    void loadPixelProjection(float left, float right, float bottom, float top) override;
    void setModelTransform(const Matrix4x4& model) override;

    void clear(float red, float green, float blue, float alpha, bool colour, bool depth) override;
    void drawQuad(const Rect& destination, TextureHandle texture, const Rect& source, Material material,
                  const Colour& colour) override;
    void drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                  const Matrix4x4& transform, TextureHandle texture, Material material, const Colour& colour) override;

    void pushRenderTarget(int width, int height, int depthBits) override;
    void popRenderTarget() override;
    TextureHandle popRenderTargetToTexture() override;
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) override;

    int drawCallCount() const override { return m_drawCalls; }

    // Counts fragments instead of drawing pictures, from the next frame on:
    // the screen then shows the counts (see Overdraw.h), and every frame
    // ended leaves its figures.
    void setOverdrawCounting(bool counting) { m_countOverdraw = counting; }
    bool overdrawCounting() const { return m_countOverdraw; }
    const OverdrawFigures& lastOverdraw() const { return m_overdraw; }

    const Matrix4x4& projection() const { return m_matrices.back().projection; }
    const Matrix4x4& modelTransform() const { return m_matrices.back().model; }

private:
    struct Matrices {
        Matrix4x4 projection, model;
    };
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
    };

    bool ready();
    void releaseGl();
    void flush();
    void submit(const GlVertex* vertices, int vertexCount, const uint16_t* indices, GLuint indexBuffer, int indexCount,
                TextureHandle texture, Material material, bool opaqueColours);
    void drawVertices(const GlVertex* vertices, int vertexCount, GLuint indexBuffer, int indexCount,
                      const GlTextures::Info& texture, Material material, bool opaqueColours);
    void applyMaterial(Material material, const GlTextures::Info& texture, bool opaqueColours);
    // The masked draw's triangles, less what the clip mask covers.
    void submitCut(const GlVertex* vertices, const uint16_t* indices, int indexCount, const GlTextures::Info& texture,
                   Material material, bool opaqueColours);
    void bindActiveTarget();
    Viewport activeBounds() const;
    // Adds the counts of the active target to the frame's offscreen sum.
    void countOffscreenFragments();
    const Matrix4x4& clipFromModel();
    void beforeTextureChange(TextureHandle texture);
    void flushMeshes();

    enum class Setup { NotYet, Ready, Failed };

    LogSink m_log;
    int m_pictureWidth, m_pictureHeight;
    // Copies the frame drawn at a drawing scale below 1 to a texture and
    // draws it over the whole framebuffer.
    void stretchDrawnFrame();

    Letterbox m_letterbox;
    Viewport m_screen;
    int m_framebufferWidth = 0, m_framebufferHeight = 0;
    int m_drawnWidth = 0, m_drawnHeight = 0;
    TextureHandle m_stretchTexture = 0;
    std::vector<Matrices> m_matrices{Matrices{}};
    Matrix4x4 m_clipFromModel;
    bool m_clipFromModelStale = true;

    Setup m_setup = Setup::NotYet;
    GlPrograms m_programs;
    GlTextures m_textures;
    std::vector<GlRenderTarget> m_targets;
    QuadBatch m_batch;
    // Meshes waiting to be drawn together (16-bit indices).
    std::vector<GlVertex> m_meshVertices;
    std::vector<uint16_t> m_meshIndices;
    TextureHandle m_meshTexture = 0;
    Material m_meshMaterial = Material::Default;
    bool m_meshOpaqueColours = true;
    // One clip mask for the screen, then one for each pushed target.
    std::vector<ClipMask> m_clipMasks{ClipMask{}};
    // The quads' indices as sent once to the GL, and the parts of a cut draw.
    std::vector<uint16_t> m_quadIndices;
    std::vector<GlVertex> m_cutVertices, m_maskCorners;
    std::vector<uint16_t> m_cutIndices;
    GLuint m_vertexBuffer = 0, m_quadIndexBuffer = 0, m_meshIndexBuffer = 0, m_cutIndexBuffer = 0;
    // The GL state the draws set, as last set in this frame: a call that
    // changes nothing is left out. A browser checks and forwards every GL
    // call, so on a slow phone a dozen calls a draw are a good part of a
    // frame. Forgotten at each frame's start, when anything may have changed it.
    struct SentState {
        bool vertexLayout = false;  // the vertex buffer bound, its attributes enabled and laid out
        GLuint program = 0;
        GLuint indexBuffer = 0;
        int blendOn = -1;        // -1: not known
        int blendFunction = -1;  // -1: not known; otherwise a BlendMode
    };
    enum BlendMode { BlendOff, BlendOver, BlendAdd, BlendCount };
    void bindIndexBuffer(GLuint buffer);
    void setBlend(BlendMode mode);
    SentState m_sent;
    GLint m_screenFramebuffer = 0;
    int m_drawCalls = 0;
    bool m_countOverdraw = false;
    uint64_t m_offscreenFragments = 0;
    OverdrawFigures m_overdraw;
};

}  // namespace platform
