#pragma once

#include <memory>

#include "framework/geometry/QPointF.h"

class QBitmap;
class QPainter;

// A sprite that flies from a point under gravity and drag, grows or shrinks,
// may wait hidden before it starts, and fades out over the last quarter of
// its life. Advances in whole ticks.
struct QParticle {
    QParticle(std::shared_ptr<QBitmap> pixmap, QPointF pos, QPointF speed, int totalTicks);

    // True when the particle has died.
    bool onTick(float gravity, float drag);
    // Drawn only once its delay is over.
    void draw(QPainter& painter) const;

    float x = 0;
    float y = 0;
    float scale = 1;
    // Applied to scale every tick.
    float scaleMul = 1;
    // Degrees the sprite is turned by about its centre.
    float angle = 0;
    // Age in ticks; a negative value is a delay before the particle starts.
    int ticks = 0;
    // The age at which it dies.
    int totalTicks = 0;
    QPointF speed;
    QPointF pos;
    std::shared_ptr<QBitmap> pixmap;
};
