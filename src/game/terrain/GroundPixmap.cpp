#include "game/terrain/GroundPixmap.h"

#include <algorithm>

#include "framework/geometry/QRectF.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/terrain/SurfaceModels.h"
#include "game/terrain/WaterReflection.h"

GroundPixmap::GroundPixmap(std::string name, GroundSurface* surface, std::optional<GroundHeights> heights)
    : NamedPixmap(std::move(name)), m_heights(heights), m_groundSurface(surface) {}

void GroundPixmap::setImageSize(int imageWidth, int imageHeight, float imageScale) {
    m_width = imageWidth;
    m_worldPerReference = 2 * imageScale;
    m_height = imageHeight;
    m_elevation = int(getTopY(0) - getTopY(float(imageWidth - 1)));
    m_topHeight = m_heights ? int(m_heights->top) : 0;
    m_bottomY = m_heights ? int(float(imageHeight) - m_heights->bottom) : imageHeight;
    m_bottomDrawY = std::max(m_bottomY - int(imageScale * float(marginBottom)), m_topHeight);
    m_topDrawHeight = std::min(m_topHeight + int(imageScale * float(marginTop)), m_bottomY);
}

void GroundPixmap::setImage(float imageScale, std::shared_ptr<QBitmap> bitmap) {
    m_image = std::move(bitmap);
    if (m_image) setImageSize(m_image->width(), m_image->height(), imageScale);
}

bool GroundPixmap::load(SurfaceModels& models, const std::string& scenePath, float imageScale) {
    if (!m_image) setImage(imageScale, QBitmap::load(scenePath + m_name, imageScale));
    if (m_groundSurface->hitFragment) models.loadSurfaceModel(*m_groundSurface->hitFragment);
    if (m_groundSurface->hitModel) models.loadSurfaceModel(*m_groundSurface->hitModel);
    return true;
}

std::string GroundPixmap::getBaseName() const {
    // "grass_rock.png" and "grass.png" both give "grass"; a name with neither mark is returned
    // whole.
    size_t end = m_name.find('_');
    if (end == std::string::npos) end = m_name.find('.');
    return m_name.substr(0, end);
}

float GroundPixmap::getTopY(float px) const {
    if (!m_heights) return 0;
    // A tile one column wide has no slope to spread over its width.
    if (m_width <= 1) return m_heights->left;
    // Dividing by the width less one puts the last column exactly on the right height. Columns
    // outside the tile are not clamped but continue the slope.
    return m_heights->getHeight(px / float(m_width - 1));
}

void GroundPixmap::drawStretched(QPainter& painter, float x, float y, float height) {
    const float w = float(m_image->width());
    const float slicesWidth = w + WIDTH_ADJUST;
    const float topRows = float(m_topDrawHeight);
    // A land tile lifted less than the top margin would reach below the
    // baseline with rows of solid ground, past the row where the bottom
    // section (and every neighbour) fades out: its ground ends at the
    // baseline instead and the bottom section carries on from there.
    const float aboveBaseline = float(m_topHeight) + height;
    const float shownRows = m_heights ? std::min(topRows, aboveBaseline) : topRows;
    if (shownRows > 0)
        painter.drawPixmap(QRectF(x, y - aboveBaseline, slicesWidth, shownRows), m_image, QRectF(0, 0, w, shownRows));
    const int n = int(aboveBaseline - topRows);
    if (n >= 1) {
        // In an image shorter than both margins the top and bottom sections
        // overlap; the middle is then the one row where the top ends, not a
        // region of negative height that would sample the image upside down.
        const int middleRows = std::max(m_bottomDrawY - m_topDrawHeight, 0);
        painter.drawPixmap(QRectF(x, y - float(n), slicesWidth, float(n)), m_image,
                           QRectF(0, topRows, w, float(middleRows)));
    }
}

void GroundPixmap::drawReflection(QPainter& painter, float x, float y, float height) {
    // The same two sections drawStretched draws, as rippling rows.
    const float w = float(m_image->width());
    const float topRows = float(m_topDrawHeight);
    const float top = y - height - float(m_topHeight);
    const float middle = float(m_topHeight) + height - topRows;
    const float middleRows = float(std::max(m_bottomDrawY - m_topDrawHeight, 0));
    const WaterReflection::Section sections[] = {{top, top + topRows, 0, topRows},
                                                 {y - middle, y, topRows, topRows + middleRows}};
    m_reflectionVertices.clear();
    m_reflectionIndices.clear();
    // Tiles touch exactly: an overlap would show twice as a seam.
    WaterReflection(m_worldPerReference)
        .build(x, w, w, float(m_image->height()), y, sections, middle >= 1 ? 2 : 1, m_reflectionVertices,
               m_reflectionIndices);
    for (platform::MeshVertex& v : m_reflectionVertices) {
        const platform::Rect at = m_image->onTexture(platform::Rect{v.u, v.v, 0, 0});
        v.u = at.x;
        v.v = at.y;
    }
    if (!m_reflectionIndices.empty()) painter.drawTriangles(m_reflectionVertices, m_reflectionIndices, m_image.get());
}

void GroundPixmap::drawMirrored(QPainter& painter, float x, float y, float height, float reflection) {
    if (!m_image || reflection <= 0) return;
    const float mirrorY = y + float(m_bottomY - m_bottomDrawY);
    painter.save();
    m_reflectionMatrix.reset();
    m_reflectionMatrix.translate(0, -mirrorY);
    m_reflectionMatrix.scale(1, -1);
    m_reflectionMatrix.translate(0, mirrorY);
    // The mirror applies first, then whatever the painter already holds.
    m_reflectionMatrix.multiply(painter.matrix());
    painter.replaceMatrix(m_reflectionMatrix);
    painter.setOpacity(reflection);
    drawReflection(painter, x, mirrorY, height);
    painter.restore();
}

void GroundPixmap::draw(QPainter& painter, float x, float y, float height, float reflection) {
    if (!m_image) return;
    drawMirrored(painter, x, y, height, reflection);
    drawStretched(painter, x, y, height);
    const float w = float(m_image->width());
    const float bottomRows = float(m_image->height() - m_bottomDrawY);
    painter.drawPixmap(QRectF(x, y, w + WIDTH_ADJUST, bottomRows), m_image,
                       QRectF(0, float(m_bottomDrawY), w, bottomRows));
}
