#pragma once

#include <vector>

#include "game/terrain/NamedPixmapStrip.h"
#include "game/terrain/SurfaceMesh.h"
#include "platform/host.h"

class QBitmap;

// The near strip: its images are laid on a ground plane seen in perspective,
// running from the viewer's side (NEAR_Z) to the horizon (FAR_Z).
class SurfaceStrip : public NamedPixmapStrip {
public:
    static constexpr float NEAR_Z = 1;
    static constexpr float FAR_Z = 1000;
    static constexpr float SCALE_MUL = 200;
    static constexpr float OFFSET_Y = 0.05f;

    float width() const override { return m_totalWidth; }
    void reset() override;
    float getScreenMul() const override { return 4; }
    int pixmapWidth(int index) const override { return pixmapAt(index)->width(); }

    // The surface seen from a view of viewWidth x viewHeight with its horizon
    // at screen row y.
    void drawSurface(QPainter& painter, float x1, float y, float zoom, float height, float reflection, bool loop,
                     const platform::Matrix4x4& worldMatrix);
    void drawPixmap(QPainter& painter, int index, float x, float y, float height, float reflection) override;

    // The projection the surface is drawn with: scale x translate x world x
    // perspective, the perspective applying first.
    static platform::Matrix4x4 surfaceProjection(float viewWidth, float viewHeight, float y, float zoom,
                                                 const platform::Matrix4x4& worldMatrix);
    // The model matrix of the element of width w starting at x.
    static platform::Matrix4x4 elementMatrix(float x, float w);

    // The quad every element is drawn on.
    static const std::vector<platform::MeshVertex>& surfaceVertices();
    static const std::vector<uint16_t>& surfaceIndices();

    platform::Matrix4x4 matrix;

    // The mesh element `index` is drawn with; none before the images are
    // packed, and the element is then one textured quad.
    const SurfaceMesh* meshOf(int index) const;

protected:
    // Works out each image's mesh, all cut at the same rows.
    void imagesPacked() override;

private:
    // The strip is drawn twice over: every element's colours, then every
    // element's patches, so that each is one draw.
    enum class Layer { Colours, Patches };
    void drawTextured(QPainter& painter, const std::vector<platform::MeshVertex>& vertices,
                      const std::vector<uint16_t>& indices, const NamedPixmap& pixmap,
                      const platform::Matrix4x4& model);
    // Texture coordinates on the image (0 ... 1) made coordinates on its texture.
    static void onTexture(std::vector<platform::MeshVertex>& vertices, const QBitmap& image);
    static platform::Colour tintOf(const QPainter& painter);
    // Where an element lies in the painter's space: from left to right, its
    // images' rows raised by `rise`.
    struct Span {
        float left, right, rise;
    };
    Span spanOf(float x, float w);
    // An element's mesh (x from -0.5 to 0.5 across it) laid on its span.
    static void placed(const std::vector<platform::MeshVertex>& mesh, const Span& span,
                       std::vector<platform::MeshVertex>& out);

    Layer m_layer = Layer::Colours;
    float m_lastRight = 0;  // the last element's right edge, in this pass
    // By loaded image, the patches' texture coordinates already on the
    // image's shared texture.
    std::vector<SurfaceMesh> m_meshes;
    std::vector<const SurfaceMesh*> m_elementMeshes;  // by element
    // An element's triangles with its image's place on its texture.
    std::vector<platform::MeshVertex> m_vertices;
};
