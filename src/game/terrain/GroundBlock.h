#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/terrain/Pixmap.h"

class GroundPixmap;
class HitObj;

// One tile placed in the ground row.
class GroundBlock : public Pixmap {
public:
    // x: world x of the left edge; y: lift of the tile's reference row above
    // the baseline (upward positive).
    GroundBlock(GroundPixmap* pixmap, int x, float y) : m_groundPixmap(pixmap), m_x(x), m_y(y) {}

    int x() const { return m_x; }
    void setX(int x) { m_x = x; }
    float y() const { return m_y; }
    void setY(float y) { m_y = y; }
    GroundPixmap* pixmap() const { return m_groundPixmap; }

    int width() const override;
    int height() const override;
    // The ground height at x measured from the block's left edge: the world
    // y of the surface line on land, of the sea bed on water.
    float height(float x) const;

    void addTag(std::string tag) { m_tags.push_back(std::move(tag)); }
    bool containsTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return m_tags; }

    void draw(QPainter& painter, float x, float y, float reflection) override;
    // Its reflection in the water alone.
    void drawMirrored(QPainter& painter, float x, float y, float reflection);

    // The objects with hitpoints whose x lies over this block, in the order
    // they arrived. The world keeps it up to date; hit searches scan it.
    std::vector<HitObj*> hitObjs;

private:
    GroundPixmap* m_groundPixmap;
    std::vector<std::string> m_tags;
    int m_x;
    float m_y;
};
