#pragma once

#include <vector>

#include "game/terrain/NamedPixmapStrip.h"
#include "platform/host.h"

// The near strip: its images are laid on a ground plane seen in perspective,
// running from the viewer's side (NEAR_Z) to the horizon (FAR_Z).
class SurfaceStrip : public NamedPixmapStrip {
public:
    static constexpr float NEAR_Z = 1;
    static constexpr float FAR_Z = 1000;
    static constexpr float SCALE_MUL = 200;
    static constexpr float OFFSET_Y = 0.05f;

    float width() const override { return m_totalWidth; }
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

private:
    // The element's quad with its image's place on its texture.
    std::vector<platform::MeshVertex> m_vertices;
};
