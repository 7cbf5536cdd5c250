/*
 * Answers for a placed tile by forwarding size, surface height and drawing to its GroundPixmap,
 * which must outlive the block.
 */
#include "game/terrain/GroundBlock.h"

#include <algorithm>

#include "game/terrain/GroundPixmap.h"

int GroundBlock::width() const { return m_groundPixmap->width(); }

int GroundBlock::height() const { return m_groundPixmap->height(); }

// World y grows downward, so the lift is subtracted: 30 in the pixmap with a lift of 10 gives 20.
float GroundBlock::height(float x) const { return m_groundPixmap->heightX(x) - m_y; }

bool GroundBlock::containsTag(std::string_view tag) const {
    return std::find(m_tags.begin(), m_tags.end(), tag) != m_tags.end();
}

void GroundBlock::draw(QPainter& painter, float x, float y, float reflection) {
    m_groundPixmap->draw(painter, x, y, m_y, reflection);
}

void GroundBlock::drawMirrored(QPainter& painter, float x, float y, float reflection) {
    m_groundPixmap->drawMirrored(painter, x, y, m_y, reflection);
}
