#include "game/terrain/SurfaceStrip.h"

#include <cmath>

#include "framework/geometry/QMath.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

namespace {

using platform::Matrix4x4;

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
    const float f = 1.0f / std::tan(fovDegrees * QMath::PI / 360.0f);
    Matrix4x4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    r.at(3, 2) = -1;
    r.at(3, 3) = 0;
    return r;
}

}  // namespace

const std::vector<platform::MeshVertex>& SurfaceStrip::surfaceVertices() {
    static const std::vector<platform::MeshVertex> vertices = {
        {-0.5f, 10, NEAR_Z, 0, 0}, {0.5f, 10, NEAR_Z, 1, 0}, {-0.5f, 0, FAR_Z, 0, 1}, {0.5f, 0, FAR_Z, 1, 1}};
    return vertices;
}

const std::vector<uint16_t>& SurfaceStrip::surfaceIndices() {
    static const std::vector<uint16_t> indices = {0, 1, 2, 3, 2, 1};
    return indices;
}

Matrix4x4 SurfaceStrip::surfaceProjection(float viewWidth, float viewHeight, float y, float zoom,
                                          const Matrix4x4& worldMatrix) {
    const Matrix4x4 s = scaling(SCALE_MUL / viewWidth, -SCALE_MUL / viewHeight, 1);
    const float t = (2 * (y - viewHeight / 2) / viewHeight - OFFSET_Y * zoom) / (SCALE_MUL / viewHeight);
    // The surface runs along +z away from the viewer, while the GL
    // perspective looks down -z: without the flip every element lies behind
    // the eye and is clipped away.
    const Matrix4x4 p = platform::multiplied(perspective(65, 1, NEAR_Z, FAR_Z), scaling(1, 1, -1));
    return platform::multiplied(platform::multiplied(platform::multiplied(s, translation(0, t, 0)), worldMatrix), p);
}

Matrix4x4 SurfaceStrip::elementMatrix(float x, float w) {
    return platform::multiplied(translation(x - w, w * 0.25f, 0), scaling(w, 1, 1));
}

void SurfaceStrip::drawSurface(QPainter& painter, float x1, float y, float zoom, float height, float reflection,
                               bool loop, const Matrix4x4& worldMatrix) {
    platform::DrawingLayer* drawing = painter.drawingLayer();
    matrix = worldMatrix;
    if (!drawing) return;
    const float w = static_cast<float>(painter.size().width), h = static_cast<float>(painter.size().height);
    drawing->pushMatrices();
    drawing->setProjection(surfaceProjection(w, h, y, zoom, worldMatrix));
    drawStrip(painter, x1, y, zoom, height, reflection, loop);
    drawing->popMatrices();
}

void SurfaceStrip::drawPixmap(QPainter& painter, int index, float x, float, float, float) {
    platform::DrawingLayer* drawing = painter.drawingLayer();
    const NamedPixmap* pixmap = pixmaps[static_cast<size_t>(index)];
    if (!drawing || !pixmap->image() || !pixmap->image()->texture()) return;
    // The painter's matrix applies first, whether or not it is switched on.
    const Matrix4x4 model =
        platform::multiplied(painter.matrix().matrix, elementMatrix(x, static_cast<float>(pixmap->width())));
    // The painter's colour tints the surface as it tints every image.
    const Color c = painter.color();
    // The image may be a part of a shared texture.
    const platform::Rect part = pixmap->image()->onTexture(platform::Rect{0, 0, 1, 1});
    m_vertices = surfaceVertices();
    for (platform::MeshVertex& v : m_vertices) {
        v.u = part.x + v.u * part.width;
        v.v = part.y + v.v * part.height;
    }
    drawing->drawMesh(m_vertices, surfaceIndices(), model, pixmap->image()->texture()->handle(),
                      platform::Material::Opaque, platform::Colour{c.r * c.a, c.g * c.a, c.b * c.a, c.a * c.a});
}
