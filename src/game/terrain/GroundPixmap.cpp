#include "game/terrain/GroundPixmap.h"

#include <algorithm>

#include "game/terrain/SurfaceModels.h"

GroundPixmap::GroundPixmap(std::string name, GroundSurface* surface, std::optional<GroundHeights> heights)
    : NamedPixmap(std::move(name)), m_heights(heights), m_groundSurface(surface) {}

void GroundPixmap::setImageSize(int imageWidth, int imageHeight, float imageScale) {
    m_width = imageWidth;
    m_height = imageHeight;
    m_elevation = int(getTopY(0) - getTopY(float(imageWidth - 1)));
    m_topHeight = m_heights ? int(m_heights->top) : 0;
    m_bottomY = m_heights ? int(float(imageHeight) - m_heights->bottom) : imageHeight;
    m_bottomDrawY = std::max(m_bottomY - int(imageScale * float(marginBottom)), m_topHeight);
    m_topDrawHeight = std::min(m_topHeight + int(imageScale * float(marginTop)), m_bottomY);
}

bool GroundPixmap::load(SurfaceModels& models, const std::string&, float) {
    if (m_groundSurface->hitFragment) models.loadSurfaceModel(*m_groundSurface->hitFragment);
    if (m_groundSurface->hitModel) models.loadSurfaceModel(*m_groundSurface->hitModel);
    return true;
}

std::string GroundPixmap::getBaseName() const {
    size_t end = m_name.find('_');
    if (end == std::string::npos) end = m_name.find('.');
    return m_name.substr(0, end);
}

float GroundPixmap::getTopY(float px) const {
    if (!m_heights) return 0;
    // A tile one column wide has no slope to spread over its width.
    if (m_width <= 1) return m_heights->left;
    return m_heights->getHeight(px / float(m_width - 1));
}
