#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/geometry/QMatrix.h"
#include "game/terrain/GroundSurface.h"
#include "game/terrain/NamedPixmap.h"
#include "platform/host.h"

class SurfaceModels;

// A tile kind of the ground row: an image whose surface runs in a straight
// line from one edge to the other, and the material of that surface.
//
// Rows are counted from the top of the image in world pixels. The image has
// three sections: the top rows are drawn as they are, the middle rows are
// stretched so the tile reaches the baseline at any lift, and the bottom rows
// are drawn under the baseline. The mirror row of reflections lies among the
// bottom rows. A land tile lifted less than the top margin draws its top
// section down to the baseline only (it would otherwise reach past the row
// where the bottom section fades out); the water tile's top section reaches
// below it and the bottom section is drawn over it.
class GroundPixmap : public NamedPixmap {
public:
    // The height profile of a tile kind, in world pixels.
    struct GroundHeights {
        // Image row of the surface line at the left and at the right edge.
        float left = 0;
        float right = 0;
        // The row that sits at the tile's lift above the baseline.
        float top = 0;
        // Rows at the bottom of the image below the mirror line.
        float bottom = 0;

        // The surface row at a fraction x of the width (0 left, 1 right).
        float getHeight(float x) const { return left + (right - left) * x; }
    };

    // Added to the width of every slice drawn, so that neighbouring blocks
    // overlap by a fraction of a pixel and no seam shows.
    static constexpr float WIDTH_ADJUST = 0.3f;
    static constexpr int DEFAULT_MARGIN_TOP = 32;
    static constexpr int DEFAULT_MARGIN_BOTTOM = 38;

    // surface must outlive the tile kind (the catalogue owns both).
    GroundPixmap(std::string name, GroundSurface* surface, std::optional<GroundHeights> heights);

    // Stores the image and derives the drawing rows from it. Null drops the
    // image and keeps the rows, so the terrain built from it stays as it is.
    void setImage(float imageScale, std::shared_ptr<QBitmap> bitmap);
    // Derives the drawing rows from the image size (logical pixels) and the
    // scale the image was loaded at. setImage calls it; a tile kind that is
    // never drawn (a synthetic terrain) may be given its size directly.
    void setImageSize(int imageWidth, int imageHeight, float imageScale);

    // Loads the image (scenePath + name, at imageScale) unless it is loaded,
    // then the surface's hit models. Always true: a tile whose image is
    // missing draws nothing and still answers every query.
    bool load(SurfaceModels& models, const std::string& scenePath, float imageScale);

    // The name up to the first "_", or without one up to the first ".".
    // Transition tiles between two kinds are named after both base names.
    std::string getBaseName() const;

    // How far the surface rises from the left to the right edge.
    int elevation() const { return m_elevation; }
    // The surface row at column px (world pixels from the left edge).
    float getTopY(float px) const;
    // The ground height at column px for a tile lifted to 0.
    float heightX(float px) const { return getTopY(px) + (m_base - m_topHeight); }

    const GroundSurface& surface() const { return *m_groundSurface; }
    GroundSurface& surface() { return *m_groundSurface; }
    // Water depth: how far the sea bed lies below the drawn surface.
    float baseHeight() const { return m_base; }
    void setBaseHeight(float base) { m_base = base; }
    const std::optional<GroundHeights>& heights() const { return m_heights; }

    // The size the rows were derived from. It stays after the image is
    // dropped, so a strip built from this tile keeps its layout.
    int width() const override { return m_width; }
    int height() const override { return m_height; }

    // Draws the top section as it is and stretches the middle section down
    // to the baseline y, so that the reference row lands at y - height.
    void drawStretched(QPainter& painter, float x, float y, float height);
    // The same, mirrored by the painter's matrix, as water reflects it:
    // rippling rows that fade out with depth (WaterReflection).
    void drawReflection(QPainter& painter, float x, float y, float height);
    // The tile lifted by height with its baseline at y and its bottom rows
    // below it; with reflection > 0, first its mirror image about the
    // mirror row at that opacity.
    void draw(QPainter& painter, float x, float y, float height, float reflection);
    using NamedPixmap::draw;
    // The mirror image alone, as draw() draws it first.
    void drawMirrored(QPainter& painter, float x, float y, float height, float reflection);

    int topHeight() const { return m_topHeight; }
    int topDrawHeight() const { return m_topDrawHeight; }
    int bottomDrawY() const { return m_bottomDrawY; }
    int bottomY() const { return m_bottomY; }

    // Image pixels at the authored resolution.
    int marginTop = DEFAULT_MARGIN_TOP;
    int marginBottom = DEFAULT_MARGIN_BOTTOM;

protected:
    int m_topHeight = 0;
    int m_topDrawHeight = 0;
    int m_bottomDrawY = 0;
    int m_bottomY = 0;
    float m_base = 0;
    int m_elevation = 0;
    std::optional<GroundHeights> m_heights;
    GroundSurface* m_groundSurface;
    QMatrix m_reflectionMatrix;
    float m_worldPerReference = 1;
    std::vector<platform::MeshVertex> m_reflectionVertices;
    std::vector<uint16_t> m_reflectionIndices;
    int m_width = 0;
    int m_height = 0;
};
