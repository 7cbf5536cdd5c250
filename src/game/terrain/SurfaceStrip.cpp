/*
 * Draws a row of ground images in perspective, mostly from vertex colours. imagesPacked() prepares
 * one SurfaceMesh per loaded image and a list that leads from each element to its mesh.
 * drawSurface() then sets the projection and runs the strip once for the colours and, if that list
 * has entries, again for the patches; m_layer tells drawPixmap() which of the two to paint.
 * Elements without a mesh are textured whole in the first run. m_lastRight carries an edge from
 * one element to the next, so the order of the elements matters.
 */
#include "game/terrain/SurfaceStrip.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

using platform::Matrix4x4;

// Only the diagonal is written; the rest relies on a new matrix being the identity, as
// translation() does too.
Matrix4x4 scaling(float x, float y, float z) {
    Matrix4x4 r;
    r.at(0, 0) = x;
    r.at(1, 1) = y;
    r.at(2, 2) = z;
    return r;
}

Matrix4x4 translation(float x, float y, float z) {
    Matrix4x4 r;
    r.at(0, 3) = x;
    r.at(1, 3) = y;
    r.at(2, 3) = z;
    return r;
}

// OpenGL's perspective: x and y times cot(fov / 2), depth to -1 ... 1, w the
// negated view-space z.
Matrix4x4 perspective(float fovDegrees, float aspect, float nearZ, float farZ) {
    // Dividing by 360 turns degrees into radians and halves the angle at once: 65 degrees become
    // 32.5, and f is about 1.57.
    const float f = 1.0f / std::tan(fovDegrees * QMath::PI / 360.0f);
    Matrix4x4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    // Clears the identity's 1, which would otherwise be added to every w and spoil the division by
    // depth.
    r.at(3, 3) = 0;
    return r;
}

}  // namespace

// The corners are in the order SurfaceMesh::Quad expects, near edge first, and imagesPacked()
// copies them as they stand. The width of 1 around x = 0 is what elementMatrix() and placed()
// stretch to an element's size.
const std::vector<platform::MeshVertex>& SurfaceStrip::surfaceVertices() {
    static const std::vector<platform::MeshVertex> vertices = {
        {-0.5f, 10, NEAR_Z, 0, 0}, {0.5f, 10, NEAR_Z, 1, 0}, {-0.5f, 0, FAR_Z, 0, 1}, {0.5f, 0, FAR_Z, 1, 1}};
    return vertices;
}

// Both triangles turn the same way round and share the diagonal from corner 1 to corner 2.
const std::vector<uint16_t>& SurfaceStrip::surfaceIndices() {
    static const std::vector<uint16_t> indices = {0, 1, 2, 3, 2, 1};
    return indices;
}

Matrix4x4 SurfaceStrip::surfaceProjection(float viewWidth, float viewHeight, float y, float zoom,
                                          const Matrix4x4& worldMatrix) {
    const Matrix4x4 s = scaling(SCALE_MUL / viewWidth, -SCALE_MUL / viewHeight, 1);
    // The offset is divided by the scale that s applies, so it comes out in GL units of half a
    // view height. For a view 600 high, y = 300 gives 0 and y = 450 gives 0.5 before OFFSET_Y is
    // taken off; the minus in s turns screen-down into GL-down.
    const float t = (2 * (y - viewHeight / 2) / viewHeight - OFFSET_Y * zoom) / (SCALE_MUL / viewHeight);
    // The surface runs along +z away from the viewer, while the GL
    // perspective looks down -z: without the flip every element lies behind
    // the eye and is clipped away.
    const Matrix4x4 p = platform::multiplied(perspective(65, 1, NEAR_Z, FAR_Z), scaling(1, 1, -1));
    return platform::multiplied(platform::multiplied(platform::multiplied(s, translation(0, t, 0)), worldMatrix), p);
}

// The element is centred on x - w and raised by a quarter of its width: x = 300 and w = 200 give 0
// ... 200 across and a rise of 50.
Matrix4x4 SurfaceStrip::elementMatrix(float x, float w) {
    return platform::multiplied(translation(x - w, w * 0.25f, 0), scaling(w, 1, 1));
}

void SurfaceStrip::drawSurface(QPainter& painter, float x1, float y, float zoom, float height, float reflection,
                               bool loop, const Matrix4x4& worldMatrix) {
    platform::DrawingLayer* drawing = painter.drawingLayer();
    matrix = worldMatrix;
    if (!drawing) return;
    const float w = static_cast<float>(painter.size().width), h = static_cast<float>(painter.size().height);
    // Nothing returns between here and popMatrices(), so the caller's matrices come back however
    // many elements are drawn.
    drawing->pushMatrices();
    drawing->setProjection(surfaceProjection(w, h, y, zoom, worldMatrix));
    m_layer = Layer::Colours;
    // A comparison with NAN is false, so the first element keeps its own left edge.
    m_lastRight = NAN;
    drawStrip(painter, x1, y, zoom, height, reflection, loop);
    if (!m_elementMeshes.empty()) {
        m_layer = Layer::Patches;
        // The second run starts from the same state as the first, so every edge is joined alike
        // and the patches lie exactly on their colours.
        m_lastRight = NAN;
        drawStrip(painter, x1, y, zoom, height, reflection, loop);
    }
    drawing->popMatrices();
}

void SurfaceStrip::drawPixmap(QPainter& painter, int index, float x, float, float, float) {
    const NamedPixmap* pixmap = pixmaps[static_cast<size_t>(index)];
    if (!painter.drawingLayer() || !pixmap->image() || !pixmap->image()->texture()) return;
    const SurfaceMesh* mesh = meshOf(index);
    if (!mesh) {
        // Such an element is complete after the first run; drawing it again would blend a
        // translucent tint twice.
        if (m_layer != Layer::Colours) return;
        // The painter's matrix applies first, whether or not it is switched on.
        const Matrix4x4 model =
            platform::multiplied(painter.matrix().matrix, elementMatrix(x, static_cast<float>(pixmap->width())));
        drawTextured(painter, surfaceVertices(), surfaceIndices(), *pixmap, model);
        return;
    }
    // Taken before any test of what there is to draw: an element with nothing in this layer must
    // still pass its right edge on to its neighbour.
    const Span span = spanOf(x, static_cast<float>(pixmap->width()));
    if (m_layer == Layer::Colours) {
        if (mesh->colourIndices.empty()) return;
        placed(mesh->colours, span, m_vertices);
        // The texture handle 0 stands for no texture; the colours are in the vertices.
        painter.drawingLayer()->drawMesh(m_vertices, mesh->colourIndices, painter.matrix().matrix, 0,
                                         platform::Material::Opaque, tintOf(painter));
    } else if (!mesh->patchIndices.empty()) {
        placed(mesh->patches, span, m_vertices);
        painter.drawingLayer()->drawMesh(m_vertices, mesh->patchIndices, painter.matrix().matrix,
                                         pixmap->image()->texture()->handle(), platform::Material::Opaque,
                                         tintOf(painter));
    }
}

SurfaceStrip::Span SurfaceStrip::spanOf(float x, float w) {
    // Where the element's left edge meets the last one's right edge, both
    // take the same number: triangles that share an edge's vertices exactly
    // leave no pixel between them uncovered.
    const Matrix4x4 m = elementMatrix(x, w);
    Span span{m.at(0, 3) - 0.5f * w, m.at(0, 3) + 0.5f * w, m.at(1, 3)};
    // The tolerance is a thousandth of the width, 0.2 for w = 200: a left edge computed as
    // 200.0001 after a right edge of 200 becomes 200. A wider gap is left as it is.
    if (std::fabs(span.left - m_lastRight) <= 1e-3f * w) span.left = m_lastRight;
    m_lastRight = span.right;
    return span;
}

void SurfaceStrip::placed(const std::vector<platform::MeshVertex>& mesh, const Span& span,
                          std::vector<platform::MeshVertex>& out) {
    // Elements showing the same image share one mesh, so the shift is made on a copy.
    out.assign(mesh.begin(), mesh.end());
    // A vertex's x (-0.5 ... 0.5) is its place across the element; the
    // blend below gives either edge's number exactly.
    for (platform::MeshVertex& v : out) {
        const float s = v.x + 0.5f;
        v.x = (1 - s) * span.left + s * span.right;
        v.y += span.rise;
    }
}

void SurfaceStrip::drawTextured(QPainter& painter, const std::vector<platform::MeshVertex>& vertices,
                                const std::vector<uint16_t>& indices, const NamedPixmap& pixmap,
                                const Matrix4x4& model) {
    // The corners are shared by all strips, and onTexture() changes what it is given.
    m_vertices.assign(vertices.begin(), vertices.end());
    onTexture(m_vertices, *pixmap.image());
    painter.drawingLayer()->drawMesh(m_vertices, indices, model, pixmap.image()->texture()->handle(),
                                     platform::Material::Opaque, tintOf(painter));
}

// Works in place, so it may be applied only once to the same vertices. imagesPacked() has already
// done it for the patches, and drawPixmap() therefore uses them as they are. For a part starting
// at 0.5 and 0.25 wide, u = 0.4 becomes 0.6.
void SurfaceStrip::onTexture(std::vector<platform::MeshVertex>& vertices, const QBitmap& image) {
    // The image may be a part of a shared texture.
    const platform::Rect part = image.onTexture(platform::Rect{0, 0, 1, 1});
    for (platform::MeshVertex& v : vertices) {
        v.u = part.x + v.u * part.width;
        v.v = part.y + v.v * part.height;
    }
}

platform::Colour SurfaceStrip::tintOf(const QPainter& painter) {
    // The painter's colour tints the surface as it tints every image.
    const Color c = painter.color();
    return platform::Colour{c.r * c.a, c.g * c.a, c.b * c.a, c.a * c.a};
}

const SurfaceMesh* SurfaceStrip::meshOf(int index) const {
    const auto i = static_cast<size_t>(index);
    return i < m_elementMeshes.size() ? m_elementMeshes[i] : nullptr;
}

void SurfaceStrip::imagesPacked() {
    std::vector<RowGradient> gradients;
    // Both ends are there from the start, so even a strip without one usable gradient gives each
    // image a full-height strip.
    std::vector<float> cuts{0, 1};
    for (const auto& loaded : m_loaded) {
        gradients.push_back(loaded->image() ? RowGradient::analyse(*loaded->image()) : RowGradient{});
        const RowGradient& g = gradients.back();
        if (!g.usable() || !g.opaque()) continue;
        const float h = static_cast<float>(g.height());
        // Cuts are kept as fractions because images differ in height: row 64 of 256 and row 32 of
        // 128 are both 0.25 and become one cut.
        for (float cut : g.cuts(0, h)) cuts.push_back(cut / h);
    }
    std::sort(cuts.begin(), cuts.end());
    // unique() removes only equal neighbours, hence the sorting before it.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    const std::vector<platform::MeshVertex>& corners = surfaceVertices();
    const SurfaceMesh::Quad quad{corners[0], corners[1], corners[2], corners[3]};
    m_meshes.clear();
    for (size_t i = 0; i < gradients.size(); ++i) {
        m_meshes.push_back(SurfaceMesh::of(gradients[i], cuts, quad));
        if (m_loaded[i]->image()) onTexture(m_meshes.back().patches, *m_loaded[i]->image());
    }
    m_elementMeshes.clear();
    // Pointers into m_meshes are taken only now that it is complete, since adding to it could move
    // the meshes. An element whose image has no usable mesh gets null and is textured whole.
    for (const NamedPixmap* pixmap : pixmaps) {
        const SurfaceMesh* mesh = nullptr;
        for (size_t i = 0; i < m_loaded.size(); ++i)
            if (m_loaded[i].get() == pixmap && m_meshes[i].usable()) mesh = &m_meshes[i];
        m_elementMeshes.push_back(mesh);
    }
}

// The element list points into m_meshes, so the two are cleared together. Until imagesPacked()
// runs again, meshOf() gives null for every element.
void SurfaceStrip::reset() {
    NamedPixmapStrip::reset();
    m_meshes.clear();
    m_elementMeshes.clear();
}
