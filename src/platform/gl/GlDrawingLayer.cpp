/*
 * Turns requests for textured quads and meshes into few OpenGL draws, on the screen or on a stack
 * of offscreen targets. Geometry is put into clip space as it is asked for and waits in a quad
 * batch or a mesh batch; flush sends both through submit, which cuts masked materials against the
 * current clip mask, and on to drawVertices. Whatever changes something the waiting draws depend
 * on (mask, target, texture) flushes first. GL objects are made by ready() on first use, with the
 * context current, and beginFrame must come before a frame's drawing. m_sent remembers the GL
 * state already set, so that repeats are skipped.
 */
#include "platform/gl/GlDrawingLayer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/gl/MatrixMath.h"

namespace platform {

namespace {

// A string_view need not end in a zero byte, so its length is given to the format.
void logToStderr(std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); }

}  // namespace

// An empty sink is replaced by stderr, so m_log can be called without a check. Members are
// initialised in the order they are declared, and m_textures is built from m_log: m_log has to be
// declared first.
GlDrawingLayer::GlDrawingLayer(int pictureWidth, int pictureHeight, LogSink log)
    : m_log(log ? std::move(log) : LogSink(logToStderr)),
      m_pictureWidth(pictureWidth),
      m_pictureHeight(pictureHeight),
      m_screen{0, 0, pictureWidth, pictureHeight},
      m_textures(m_log) {}

// The GL objects are deleted here, so the context that made them must still be current.
GlDrawingLayer::~GlDrawingLayer() { releaseGl(); }

// Sets up the GL objects on the first call and afterwards just reports how that went. Drawing and
// texture methods ask it first, so the layer can be constructed before a context exists.
bool GlDrawingLayer::ready() {
    if (m_setup != Setup::NotYet) return m_setup == Setup::Ready;
    // Failed is recorded before the attempt: if the programs do not build, later calls return
    // false at once instead of building and logging again.
    m_setup = Setup::Failed;
    if (!m_programs.build(m_log)) {
        m_log("drawing layer: nothing will be drawn");
        m_programs.release();
        return false;
    }
    // The window's framebuffer is not number 0 on every platform, so whichever is bound now is
    // taken as the screen. The first call must therefore come while the window's own framebuffer
    // is bound.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_screenFramebuffer);
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_quadIndexBuffer);
    glGenBuffers(1, &m_meshIndexBuffer);
    glGenBuffers(1, &m_cutIndexBuffer);
    // The indices are kept in memory as well as in the GL buffer: submitCut reads them on the CPU
    // when a quad batch has to be cut. They follow one pattern for all quads, so they are uploaded
    // once and a batch uses as many as it needs.
    m_quadIndices = QuadBatch::quadIndices(QuadBatch::MAX_QUADS);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quadIndices.size() * sizeof(uint16_t)),
                 m_quadIndices.data(), GL_STATIC_DRAW);
    // With culling off, a quad or mesh mirrored by its transform is still drawn. No depth test is
    // needed, as clipping happens on the CPU.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    m_setup = Setup::Ready;
    return true;
}

// Only a finished setup has anything to release; a failed one has already released its programs in
// ready().
void GlDrawingLayer::releaseGl() {
    if (m_setup != Setup::Ready) return;
    for (GlRenderTarget& target : m_targets) target.release(false);
    m_targets.clear();
    m_textures.destroyAll();
    // destroyAll has ended the texture behind this handle. At zero, stretchDrawnFrame makes a new
    // one.
    m_stretchTexture = 0;
    m_programs.release();
    for (GLuint* buffer : {&m_vertexBuffer, &m_quadIndexBuffer, &m_meshIndexBuffer, &m_cutIndexBuffer}) {
        glDeleteBuffers(1, buffer);
        *buffer = 0;
    }
    // Back to the start: the next ready() builds everything afresh, in a new context if need be.
    m_setup = Setup::NotYet;
}

// Frames

void GlDrawingLayer::beginFrame(int framebufferWidth, int framebufferHeight, float drawingScale) {
    if (!ready()) return;
    m_framebufferWidth = framebufferWidth;
    m_framebufferHeight = framebufferHeight;
    // The drawing scale only ever shrinks, to a quarter at the least. A 1920 × 1080 framebuffer at
    // 0.5 is drawn as 960 × 540 in its lower left corner, and endFrame stretches that to the full
    // size. The max(1, …) below keeps a tiny framebuffer from rounding to nothing.
    const float scale = std::clamp(drawingScale, 0.25f, 1.0f);
    m_drawnWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(framebufferWidth) * scale)));
    m_drawnHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(framebufferHeight) * scale)));
    if (scale >= 1) {
        m_drawnWidth = framebufferWidth;
        m_drawnHeight = framebufferHeight;
    }
    // Draws left over from before this frame go out while the old target and clip masks are still
    // in place, and before the counters are reset.
    flush();
    if (!m_targets.empty()) {
        m_log("drawing layer: " + std::to_string(m_targets.size()) +
              " offscreen target(s) were still pushed when the frame began; released");
        for (GlRenderTarget& target : m_targets) target.release(false);
        m_targets.clear();
    }
    m_drawCalls = 0;
    m_offscreenFragments = 0;
    // Code outside the layer may have changed the GL state between frames. Forgetting what was
    // sent makes the first draw set its program, blending, buffers and vertex layout again.
    m_sent = SentState{};
    m_letterbox = Letterbox::fit(static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight),
                                 static_cast<float>(m_drawnWidth), static_cast<float>(m_drawnHeight));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
    // glClear obeys the scissor and the colour mask. Both are opened here so that the bars around
    // the picture turn black too, not just the picture.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // GL counts rows from the bottom; the letterbox from the top.
    m_screen.x = static_cast<int>(std::lround(m_letterbox.x));
    m_screen.width = static_cast<int>(std::lround(m_letterbox.width));
    m_screen.height = static_cast<int>(std::lround(m_letterbox.height));
    // The rounded height is subtracted, not the exact one, so the top edge lands on a whole row.
    // With 520 rows drawn, a letterbox y of 10 and a height of 500, the picture starts 520 - 10 -
    // 500 = 10 rows from the bottom.
    m_screen.y = m_drawnHeight - static_cast<int>(std::lround(m_letterbox.y)) - m_screen.height;
    bindActiveTarget();
    // One mask for the screen, and one more for each pushed target: m_clipMasks.back() belongs to
    // the active target and must exist before a draw is submitted.
    m_clipMasks.assign(1, ClipMask{});
}

// Sends what is waiting, stretches a frame drawn small, and works out the overdraw figures when
// counting is on. The figures are reset first, so a frame that could not be measured says so.
void GlDrawingLayer::endFrame() {
    flush();
    if (ready() && m_targets.empty() && m_drawnWidth < m_framebufferWidth) stretchDrawnFrame();
    m_overdraw = OverdrawFigures{};
    if (!m_countOverdraw || !ready() || !m_targets.empty()) return;
    const std::vector<uint8_t> counts = readPixels(0, 0, m_screen.width, m_screen.height);
    const double pixels = double(m_screen.width) * double(m_screen.height);
    // A picture without area would divide by zero below.
    if (pixels <= 0) return;
    m_overdraw.measured = true;
    // Both means are per pixel of the picture. For 100 × 50 pixels, 2500 offscreen fragments give
    // 0.5, and a screen total of 10000 gives 2 more, so the mean is 2.5. The maximum looks at the
    // screen's counts alone.
    m_overdraw.offscreenMean = double(m_offscreenFragments) / pixels;
    m_overdraw.mean = double(sumOverdrawCounts(counts)) / pixels + m_overdraw.offscreenMean;
    m_overdraw.max = maxOverdrawCount(counts);
}

// Copies the small frame out of the screen's framebuffer into a texture and draws that over the
// whole framebuffer. The copy is needed because GL cannot sample the window's framebuffer while
// drawing to it.
void GlDrawingLayer::stretchDrawnFrame() {
    // Handle 0 would find the white pixel: the texture is made first.
    const GlTextures::Info* info = m_stretchTexture ? m_textures.find(m_stretchTexture) : nullptr;
    // The texture is kept from frame to frame and made again when the drawn size changes, since
    // the copy below has to fit it exactly.
    if (!info || info->width != m_drawnWidth || info->height != m_drawnHeight) {
        if (info) m_textures.destroy(m_stretchTexture);
        const std::vector<uint8_t> opaque(size_t(m_drawnWidth) * size_t(m_drawnHeight) * 4, 255);
        m_stretchTexture = m_textures.create(m_drawnWidth, m_drawnHeight, opaque.data(), false, WrapMode::Clamp);
        info = m_stretchTexture ? m_textures.find(m_stretchTexture) : nullptr;
        if (!info) return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
    glBindTexture(GL_TEXTURE_2D, info->name);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, m_drawnWidth, m_drawnHeight);
    // The scissor still holds the small picture's rectangle and would cut the stretched one down
    // to it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_framebufferWidth, m_framebufferHeight);
    // The whole framebuffer in clip space, the texture's rows bottom-up as GL copied them.
    // Corners in the order the quad indices take them: top left, top right,
    // bottom left, bottom right.
    const GlVertex corners[4] = {{-1, 1, 1, 0, 1, 1, 1, 1, 1},
                                 {1, 1, 1, 1, 1, 1, 1, 1, 1},
                                 {-1, -1, 1, 0, 0, 1, 1, 1, 1},
                                 {1, -1, 1, 1, 0, 1, 1, 1, 1}};
    // Drawn directly rather than through the batch: the corners are already in clip space, and a
    // clip mask left from the frame must not cut them. Six indices make the first quad of the
    // shared buffer.
    drawVertices(corners, 4, m_quadIndexBuffer, 6, *info, Material::OpaqueNoColor, true);
    // What is read back now (a screenshot) is the stretched picture.
    const Letterbox full =
        Letterbox::fit(static_cast<float>(m_pictureWidth), static_cast<float>(m_pictureHeight),
                       static_cast<float>(m_framebufferWidth), static_cast<float>(m_framebufferHeight));
    // Worked out as in beginFrame, but for the full framebuffer. beginFrame sets m_screen back to
    // the drawn size for the next frame.
    m_screen.x = static_cast<int>(std::lround(full.x));
    m_screen.width = static_cast<int>(std::lround(full.width));
    m_screen.height = static_cast<int>(std::lround(full.height));
    m_screen.y = m_framebufferHeight - static_cast<int>(std::lround(full.y)) - m_screen.height;
}

// Adds up the counts held by the target about to be popped. It has to run after the flush, so that
// all draws are counted, and before the target is released.
void GlDrawingLayer::countOffscreenFragments() {
    if (!m_countOverdraw || m_targets.empty()) return;
    const GlRenderTarget& target = m_targets.back();
    m_offscreenFragments += sumOverdrawCounts(readPixels(0, 0, target.width, target.height));
}

// Points GL at the top of the target stack, or at the screen when the stack is empty. It must
// follow each change to the stack.
void GlDrawingLayer::bindActiveTarget() {
    if (m_targets.empty()) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_screenFramebuffer));
        glViewport(m_screen.x, m_screen.y, m_screen.width, m_screen.height);
        // glClear ignores the viewport. The scissor is what keeps clear() inside the picture and
        // off the bars.
        glScissor(m_screen.x, m_screen.y, m_screen.width, m_screen.height);
        glEnable(GL_SCISSOR_TEST);
        return;
    }
    const GlRenderTarget& target = m_targets.back();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_SCISSOR_TEST);
}

// The rectangle that readPixels counts from: on the screen it starts at the picture's corner, not
// the framebuffer's.
GlDrawingLayer::Viewport GlDrawingLayer::activeBounds() const {
    if (m_targets.empty()) return m_screen;
    return Viewport{0, 0, m_targets.back().width, m_targets.back().height};
}

// Textures

TextureHandle GlDrawingLayer::createTexture(int width, int height, const uint8_t* pixels, bool mipmaps, WrapMode wrap) {
    // Without GL the caller gets handle 0.
    if (!ready()) return 0;
    return m_textures.create(width, height, pixels, mipmaps, wrap);
}

// GL reads a texture when the draw is issued, and waiting quads are not issued yet. A texture that
// neither batch uses can change without breaking the batches up.
void GlDrawingLayer::beforeTextureChange(TextureHandle texture) {
    // Quads already asked for show the texture as it was.
    if ((!m_batch.empty() && m_batch.texture() == texture) || (!m_meshVertices.empty() && m_meshTexture == texture))
        flush();
}

void GlDrawingLayer::updateTexture(TextureHandle texture, const uint8_t* pixels) {
    if (!ready()) return;
    beforeTextureChange(texture);
    m_textures.update(texture, pixels);
}

void GlDrawingLayer::setWrapMode(TextureHandle texture, WrapMode wrap) {
    if (!ready()) return;
    beforeTextureChange(texture);
    m_textures.setWrapMode(texture, wrap);
}

void GlDrawingLayer::destroyTexture(TextureHandle texture) {
    if (!ready()) return;
    // The waiting draws still need the texture when submit looks up its handle, so they go out
    // before it is destroyed.
    beforeTextureChange(texture);
    m_textures.destroy(texture);
}

// Matrices

void GlDrawingLayer::pushMatrices() { m_matrices.push_back(m_matrices.back()); }

// The bottom entry is never popped, so m_matrices.back() is valid everywhere. A push copies the
// top and leaves the product as it was; a pop can bring back different matrices, so the product is
// marked stale.
void GlDrawingLayer::popMatrices() {
    if (m_matrices.size() == 1) {
        m_log("drawing layer: popMatrices without a matching push; ignored");
        return;
    }
    m_matrices.pop_back();
    m_clipFromModelStale = true;
}

// Replaces the model matrix with a default one as well, so a model transform has to be set after
// the projection, not before.
void GlDrawingLayer::setProjection(const Matrix4x4& projection) {
    m_matrices.back() = Matrices{projection, Matrix4x4{}};
    m_clipFromModelStale = true;
}

void GlDrawingLayer::loadPixelProjection(float left, float right, float bottom, float top) {
    // A range of zero width or height has no scale to map it to the screen.
    if (left == right || bottom == top) {
        m_log("drawing layer: a pixel projection needs left != right and bottom != top; ignored");
        return;
    }
    setProjection(pixelProjection(left, right, bottom, top));
}

// Affects quads only: drawMesh takes its own transform and combines it with the projection alone.
void GlDrawingLayer::setModelTransform(const Matrix4x4& model) {
    m_matrices.back().model = model;
    m_clipFromModelStale = true;
}

// Multiplies when a quad asks for the product, not when a matrix is set, so several changes
// between two quads cost one multiplication. The reference shows the new product after a later
// call.
const Matrix4x4& GlDrawingLayer::clipFromModel() {
    if (m_clipFromModelStale) {
        m_clipFromModel = multiplied(m_matrices.back().projection, m_matrices.back().model);
        m_clipFromModelStale = false;
    }
    return m_clipFromModel;
}

// Drawing

void GlDrawingLayer::clear(float red, float green, float blue, float alpha, bool colour, bool depth) {
    GLbitfield mask = (colour ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0);
    if (!mask || !ready()) return;
    // What was asked for before the clear must be drawn before it, and under the mask that the
    // clear may empty.
    flush();
    if (m_countOverdraw) {
        // Counting: the screen keeps its counts, an offscreen target starts
        // from none.
        if (m_targets.empty()) mask &= ~GLbitfield(GL_COLOR_BUFFER_BIT);
        // Counts are added onto the target's pixels, so a counting target has to start from zero
        // in all four channels, whatever colour was asked for.
        red = green = blue = alpha = 0;
    }
    // Depth holds nothing but the clip mask.
    if (mask & GL_DEPTH_BUFFER_BIT) m_clipMasks.back().clear();
    // Clearing depth is done by emptying the mask above; a clear of depth alone needs no GL call.
    mask &= ~GLbitfield(GL_DEPTH_BUFFER_BIT);
    if (!mask) return;
    glClearColor(red, green, blue, alpha);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(mask);
}

namespace {

// An untinted quad is the tinted one in white: drawing it with the tinted
// program gives the same pixels, and lets sprites with and without a tint
// (an object fading out among opaque ones) share one batch.
Material batchedMaterial(Material material, Colour& colour) {
    // Materials without colour ignore the caller's tint. It is overwritten here because the tinted
    // program they are moved to would apply it.
    switch (material) {
        case Material::Default:
        case Material::OpaqueNoColor:
            colour = Colour{};
            return Material::Opaque;
        case Material::OpaqueMaskedNoColor:
            colour = Colour{};
            return Material::OpaqueMasked;
        default:
            return material;
    }
}

}  // namespace

void GlDrawingLayer::drawQuad(const Rect& destination, TextureHandle texture, const Rect& source, Material material,
                              const Colour& tint) {
    if (!ready()) return;
    if (material == Material::Mask) {
        // What was asked for before the mask grew is drawn under the mask it had.
        flush();
        // The vector is reused to save allocating for each clip; emptied first, so that its first
        // four entries are this quad's corners.
        m_maskCorners.clear();
        QuadBatch::appendQuad(m_maskCorners, clipFromModel(), destination, source, tint);
        m_clipMasks.back().addQuad(m_maskCorners.data());
        return;
    }
    Colour colour = tint;
    material = batchedMaterial(material, colour);
    // A batch has one texture and one material, and no more quads than the shared index buffer was
    // built for.
    if (!m_batch.holds(texture, material) || m_batch.full()) {
        // This sends waiting meshes too, so a quad asked for after a mesh is drawn on top of it.
        flush();
        if (!m_textures.find(texture)) return;
        m_batch.start(texture, material);
    }
    // The matrix is applied now, on the CPU, so quads with different transforms can share one
    // draw.
    m_batch.addQuad(clipFromModel(), destination, source, colour);
}

void GlDrawingLayer::drawMesh(const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices,
                              const Matrix4x4& transform, TextureHandle texture, Material material,
                              const Colour& colour) {
    if (!ready() || indices.empty()) return;
    if (indices.size() % 3 != 0) {
        m_log("drawing layer: a mesh has " + std::to_string(indices.size()) +
              " indices, not a multiple of three; not drawn");
        return;
    }
    // ClipMask::cut reads vertices by index without a check of its own, so one index out of range
    // rejects the whole mesh here.
    for (uint16_t index : indices)
        if (index >= vertices.size()) {
            m_log("drawing layer: a mesh index " + std::to_string(index) + " is beyond its " +
                  std::to_string(vertices.size()) + " vertices; not drawn");
            return;
        }
    // The mesh's own transform stands in for the model matrix, so the cached product of
    // clipFromModel() is of no use here.
    const Matrix4x4 clip = multiplied(m_matrices.back().projection, transform);
    if (material == Material::Mask) {
        std::vector<GlVertex> clipped;
        for (const MeshVertex& v : vertices) {
            ClipPoint p = transformed(clip, v.x, v.y, v.z);
            clipped.push_back(GlVertex{p.x, p.y, p.w, v.u, v.v, colour.red, colour.green, colour.blue, colour.alpha});
        }
        // As with a quad, earlier draws keep the mask they were asked for under.
        flush();
        m_clipMasks.back().addTriangles(clipped.data(), clipped.size(), indices.data(), indices.size());
        return;
    }
    // Meshes that follow one another on one texture and material go to the
    // GPU together, as quads do: their vertices are in clip space already.
    const bool joins = !m_meshVertices.empty() && m_meshTexture == texture && m_meshMaterial == material &&
                       m_meshVertices.size() + vertices.size() <= MAX_MESH_VERTICES;
    // A mesh that cannot join sends both batches, which keeps the drawing order, and starts a new
    // mesh batch.
    if (!joins) {
        flush();
        if (!m_textures.find(texture)) return;
        // The batch is empty by now, so this turns away only a mesh that is too large on its own.
        if (vertices.size() > MAX_MESH_VERTICES) return;
        m_meshTexture = texture;
        m_meshMaterial = material;
        m_meshOpaqueColours = true;
    }
    const auto first = static_cast<uint16_t>(m_meshVertices.size());
    for (const MeshVertex& v : vertices) {
        ClipPoint p = transformed(clip, v.x, v.y, v.z);
        const float alpha = colour.alpha * v.alpha;
        // True only while every vertex so far is fully opaque; applyMaterial may then leave
        // blending off. A mesh alpha of 1 times a vertex alpha of 0.5 gives 0.5, and the whole
        // batch is blended from then on.
        m_meshOpaqueColours = m_meshOpaqueColours && alpha >= 1;
        m_meshVertices.push_back(
            GlVertex{p.x, p.y, p.w, v.u, v.v, colour.red * v.red, colour.green * v.green, colour.blue * v.blue, alpha});
    }
    // The mesh counts its vertices from zero, the batch from its own start. If four vertices were
    // already waiting, index 2 becomes 6.
    for (uint16_t index : indices) m_meshIndices.push_back(static_cast<uint16_t>(first + index));
}

void GlDrawingLayer::flushMeshes() {
    if (m_meshVertices.empty()) return;
    // glBufferData fills whichever index buffer is bound. Without this line it could overwrite the
    // fixed quad indices.
    bindIndexBuffer(m_meshIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_meshIndices.size() * sizeof(uint16_t)),
                 m_meshIndices.data(), GL_STREAM_DRAW);
    submit(m_meshVertices.data(), static_cast<int>(m_meshVertices.size()), m_meshIndices.data(), m_meshIndexBuffer,
           static_cast<int>(m_meshIndices.size()), m_meshTexture, m_meshMaterial, m_meshOpaqueColours);
    m_meshVertices.clear();
    m_meshIndices.clear();
}

// Issues everything that is waiting and leaves both batches empty. It has to be called before
// anything changes that the waiting draws rely on: the target, its clip mask, or a texture they
// use.
void GlDrawingLayer::flush() {
    flushMeshes();
    if (m_batch.empty()) return;
    submit(m_batch.vertices().data(), static_cast<int>(m_batch.vertices().size()), m_quadIndices.data(),
           m_quadIndexBuffer, m_batch.quadCount() * 6, m_batch.texture(), m_batch.material(), m_batch.opaqueColours());
    m_batch.clear();
}

// Takes the indices twice: in memory for cutting on the CPU, and as a GL buffer for drawing whole.
// Only a masked material under a mask with pieces takes the slower way through submitCut. If the
// texture is not found, the draw is dropped.
void GlDrawingLayer::submit(const GlVertex* vertices, int vertexCount, const uint16_t* indices, GLuint indexBuffer,
                            int indexCount, TextureHandle texture, Material material, bool opaqueColours) {
    const GlTextures::Info* info = m_textures.find(texture);
    if (!info) return;
    if (materialState(material).masked && !m_clipMasks.back().empty()) {
        submitCut(vertices, indices, indexCount, *info, material, opaqueColours);
        return;
    }
    drawVertices(vertices, vertexCount, indexBuffer, indexCount, *info, material, opaqueColours);
}

// Draws what the clip mask leaves visible. New corners made by a cut are blends of old ones, so
// colours that were opaque stay opaque and opaqueColours still holds.
void GlDrawingLayer::submitCut(const GlVertex* vertices, const uint16_t* indices, int indexCount,
                               const GlTextures::Info& texture, Material material, bool opaqueColours) {
    m_cutVertices.clear();
    m_cutIndices.clear();
    // On false, the triangles cut so far are still in the output and are drawn below.
    if (!m_clipMasks.back().cut(vertices, indices, static_cast<size_t>(indexCount), m_cutVertices, m_cutIndices))
        m_log("drawing layer: a clipped draw was cut into more than 65535 vertices; the rest not drawn");
    // The mask covered everything.
    if (m_cutIndices.empty()) return;
    bindIndexBuffer(m_cutIndexBuffer);
    // The cut parts have indices of their own: a part with four corners takes 4 vertices and 6
    // indices. A separate buffer leaves the quad and mesh indices alone.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_cutIndices.size() * sizeof(uint16_t)),
                 m_cutIndices.data(), GL_STREAM_DRAW);
    drawVertices(m_cutVertices.data(), static_cast<int>(m_cutVertices.size()), m_cutIndexBuffer,
                 static_cast<int>(m_cutIndices.size()), texture, material, opaqueColours);
}

// The one place where triangles are issued. It expects vertices in clip space and an index buffer
// that is already filled.
void GlDrawingLayer::drawVertices(const GlVertex* vertices, int vertexCount, GLuint indexBuffer, int indexCount,
                                  const GlTextures::Info& texture, Material material, bool opaqueColours) {
    applyMaterial(material, texture, opaqueColours);
    // Texture creation binds textures of its own: this one is bound each time.
    glBindTexture(GL_TEXTURE_2D, texture.name);

    if (!m_sent.vertexLayout) {
        // One vertex buffer for every draw, refilled: its layout holds.
        m_sent.vertexLayout = true;
        glActiveTexture(GL_TEXTURE0);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex
        // buffer is bound first. It stays bound for the glBufferData of later draws; code that
        // binds another one must reset m_sent.vertexLayout.
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(GlVertex));
        glEnableVertexAttribArray(AttributePosition);
        glEnableVertexAttribArray(AttributeTexCoord);
        glEnableVertexAttribArray(AttributeColour);
        glVertexAttribPointer(AttributePosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, x)));
        glVertexAttribPointer(AttributeTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, u)));
        glVertexAttribPointer(AttributeColour, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(GlVertex, red)));
    }
    // Giving the buffer new contents as a whole lets the driver use fresh storage instead of
    // waiting for earlier draws that still read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(GlVertex)), vertices, GL_STREAM_DRAW);

    bindIndexBuffer(indexBuffer);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++m_drawCalls;
}

// Chooses the program and the blending for one draw from the material, the texture and whether all
// vertex colours are opaque.
void GlDrawingLayer::applyMaterial(Material material, const GlTextures::Info& texture, bool opaqueColours) {
    const MaterialState& state = materialState(material);
    GlPrograms::Kind kind = state.program;
    // Multiplying by a texture that is white throughout changes nothing, so the program that
    // leaves it out will do.
    if (kind == GlPrograms::Kind::Tinted && texture.solidWhite) kind = GlPrograms::Kind::Coloured;
    const GlPrograms::Program& program =
        m_programs.program(m_countOverdraw ? GlPrograms::Kind::Counting : kind, texture.wrapsInShader());
    if (program.id != m_sent.program) {
        glUseProgram(program.id);
        m_sent.program = program.id;
    }

    // An opaque picture drawn "over" replaces what is below it exactly as
    // blending would: leaving blending off saves reading the target back,
    // the dearest part of a full-screen layer on a phone's GPU.
    const bool tinted = state.program == GlPrograms::Kind::Tinted;
    // Tinting is judged by the material's program, not by kind, which may just have become
    // Coloured: the vertex alpha matters there too. With a source alpha of 1, "over" gives source
    // × 1 + target × 0, the source itself. Additive materials never qualify, as they need what is
    // below.
    const bool replaces = state.blend == MaterialState::Blend::Alpha && texture.opaque && (opaqueColours || !tinted);
    if (m_countOverdraw) {
        // Counting adds one for every fragment.
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        m_sent.blendOn = 1;
        // Matches no blend mode, so setBlend sends its function again once counting is turned off.
        m_sent.blendFunction = -1;
    } else if (replaces) {
        setBlend(BlendOff);
    } else {
        setBlend(state.blend == MaterialState::Blend::Add ? BlendAdd : BlendOver);
    }
}

// Sends only what differs from the last state sent. GL keeps the blend function while blending is
// off, so turning it off leaves the remembered function valid.
void GlDrawingLayer::setBlend(BlendMode mode) {
    const int on = mode == BlendOff ? 0 : 1;
    if (m_sent.blendOn != on) {
        if (on)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        m_sent.blendOn = on;
    }
    if (mode == BlendOff || m_sent.blendFunction == mode) return;
    m_sent.blendFunction = mode;
    // For "over", a source alpha of 0.5 gives 0.5 on an empty target and 0.5 + 1 × 0.5 = 1 on an
    // opaque one. Were alpha weighted by itself as colour is, the empty target would end at 0.25.
    if (mode == BlendAdd)
        // Colour adds; alpha takes the texture's, so that adding onto opaque
        // black copies a picture exactly, transparency included.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ZERO);
    else
        // Straight-alpha "over": colour by the source's alpha, coverage
        // accumulated, so an offscreen target keeps a meaningful alpha.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Index buffers must be bound through here while drawing. A bind that m_sent does not know of
// could make this return early, and the next upload or draw would use the wrong buffer.
void GlDrawingLayer::bindIndexBuffer(GLuint buffer) {
    if (buffer == m_sent.indexBuffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    m_sent.indexBuffer = buffer;
}

// Offscreen targets

void GlDrawingLayer::pushRenderTarget(int width, int height, int /*depthBits: the mask needs none*/) {
    if (!ready()) return;
    // The waiting draws belong to the target that is active until now.
    flush();
    m_targets.push_back(GlRenderTarget::create(width, height, m_log));
    bindActiveTarget();
    // The new target starts with nothing masked; the mask of the one below waits underneath and
    // applies again after the pop.
    m_clipMasks.emplace_back();
}

// Drops the top target with its contents. The flush comes while the target is bound and its mask
// is still on top, since submit uses both.
void GlDrawingLayer::popRenderTarget() {
    if (!ready()) return;
    if (m_targets.empty()) {
        m_log("drawing layer: popRenderTarget without a pushed target; ignored");
        return;
    }
    flush();
    countOffscreenFragments();
    m_targets.back().release(false);
    m_targets.pop_back();
    // The screen's own mask is never popped, so back() stays valid.
    if (m_clipMasks.size() > 1) m_clipMasks.pop_back();
    bindActiveTarget();
}

TextureHandle GlDrawingLayer::popRenderTargetToTexture() {
    if (!ready()) return 0;
    if (m_targets.empty()) {
        m_log("drawing layer: popRenderTargetToTexture without a pushed target; ignored");
        return 0;
    }
    flush();
    countOffscreenFragments();
    // Copied out, because pop_back ends the entry that back() refers to.
    GlRenderTarget target = m_targets.back();
    m_targets.pop_back();
    if (m_clipMasks.size() > 1) m_clipMasks.pop_back();
    GLuint colour = target.colour;
    int width = target.width, height = target.height;
    // The colour texture must outlive the framebuffer here: m_textures adopts it below, and the
    // caller gets a handle to it like that of any other texture.
    target.release(true);
    bindActiveTarget();
    return m_textures.adopt(colour, width, height);
}

// Reads RGBA from the active target, x and y counted from its lower left corner, rows from the
// bottom up. For a positive size the result has width × height × 4 bytes, however little of the
// area lies inside the target.
std::vector<uint8_t> GlDrawingLayer::readPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    if (!ready()) return pixels;
    // Draws still waiting would be missing from the pixels read.
    flush();
    // Only the part inside the target is read; the rest stays (0, 0, 0, 0).
    Viewport bounds = activeBounds();
    int left = std::max(x, 0), right = std::min(x + width, bounds.width);
    int bottom = std::max(y, 0), top = std::min(y + height, bounds.height);
    if (left >= right || bottom >= top) return pixels;
    std::vector<uint8_t> part(static_cast<size_t>(right - left) * (top - bottom) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // On the screen, bounds adds the picture's offset within the framebuffer; for an offscreen
    // target it is zero.
    glReadPixels(bounds.x + left, bounds.y + bottom, right - left, top - bottom, GL_RGBA, GL_UNSIGNED_BYTE,
                 part.data());
    size_t rowBytes = static_cast<size_t>(right - left) * 4;
    // Each row goes to its place in the area asked for. With x = -2, y = 0 and width 4 on a larger
    // target, left is 0 and right is 2: row 0 puts 8 bytes at byte 8, row 1 at (4 + 2) × 4 = 24.
    for (int row = bottom; row < top; ++row)
        std::copy_n(part.begin() + static_cast<ptrdiff_t>((row - bottom) * rowBytes), rowBytes,
                    pixels.begin() + static_cast<ptrdiff_t>(((row - y) * width + (left - x)) * 4));
    return pixels;
}

}  // namespace platform

namespace platform {

// Blocks until GL has completed the commands issued so far; it does not flush the batches.
void GlDrawingLayer::finish() { glFinish(); }

}  // namespace platform
