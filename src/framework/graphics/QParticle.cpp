#include "framework/graphics/QParticle.h"

#include <algorithm>

#include "framework/geometry/QMatrix.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"

QParticle::QParticle(std::shared_ptr<QBitmap> bitmap, QPointF position, QPointF velocity, int lifeTicks)
    : totalTicks(lifeTicks), speed(velocity), pos(position), pixmap(std::move(bitmap)) {}

bool QParticle::onTick(float gravity, float drag) {
    if (ticks >= 0) {
        pos.add(speed);
        scale *= scaleMul;
        speed.x = speed.x * drag;
        speed.y = (speed.y + gravity) * drag;
    }
    ++ticks;
    return ticks >= totalTicks;
}

void QParticle::draw(QPainter& painter) const {
    if (!pixmap) return;
    const float fade = std::min(1.0f, 4.0f * static_cast<float>(totalTicks - ticks) / static_cast<float>(totalTicks));
    painter.save();
    // The sprite turns about its own centre: turned about the painter's
    // origin, a burst from the middle of the screen would be flung off it.
    QMatrix turn;
    turn.translate(-pos.x, -pos.y);
    turn.rotate(angle);
    turn.translate(pos.x, pos.y);
    painter.setMatrix(turn);
    if (fade < 1) painter.setOpacity(painter.opacity() * fade);
    const float w = scale * static_cast<float>(pixmap->w), h = scale * static_cast<float>(pixmap->h);
    painter.drawPixmap(QRectF(pos.x - w * 0.5f, pos.y - h * 0.5f, w, h), pixmap.get());
    painter.restore();
}
