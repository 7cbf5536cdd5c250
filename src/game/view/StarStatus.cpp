/*
 * Keeps one star's status, times the swell after a change and draws it. setStatus restarts the
 * clock, onTick advances it and draw turns it into a size.
 */
#include "game/view/StarStatus.h"

#include <algorithm>
#include <cmath>

#include "framework/geometry/QMath.h"
#include "framework/graphics/QBitmap.h"
#include "framework/graphics/QPainter.h"
#include "game/world/SkyfrayEngine.h"

QMatrix StarStatus::matrix;

void StarStatus::setStatus(SkyfrayEngine& engine, int newStatus) {
    // Setting the same status again neither restarts the swell nor repeats the sound.
    if (newStatus == status) return;
    time = 0;
    status = newStatus;
    if (status == 1) engine.playSound("star_down", nullptr);
    if (status == 0) engine.playSound("star_up", nullptr);
}

void StarStatus::onTick(int ticks) {
    if (time < 1) time = std::min(1.0f, time + static_cast<float>(ticks) / 60);
}

float StarStatus::draw(QPainter& painter, float x, float y, float starBaseH, int starIndex,
                       const std::array<std::shared_ptr<QBitmap>, 3>& starImages) {
    const QBitmap* first = starImages[0].get();
    // Each star is a tenth smaller than the one before it.
    const float h = (1 - 0.1f * static_cast<float>(starIndex)) * starBaseH;
    // The first image sets the width for every status, so the row does not shift when a star
    // changes; without it the star is square.
    const float w =
        first && first->height() > 0 ? h * static_cast<float>(first->width()) / static_cast<float>(first->height()) : h;
    const std::shared_ptr<QBitmap>& image = starImages[static_cast<size_t>(std::clamp(status, 0, 2))];
    if (image) {
        const float a = 1 + 0.5f * std::sin(time * QMath::PI);
        painter.save();
        matrix.reset();
        matrix.translate(-(x + w * 0.5f), -y);
        matrix.scale(a, a);
        matrix.translate(x + w * 0.5f, y);
        painter.setMatrix(matrix);
        painter.drawPixmap(QRectF(x, y - h * 0.5f, w, h), image);
        painter.restore();
    }
    // Uses the unswelled width, so neighbours stay put during the swell: a star 40 wide moves the
    // next one 44 along.
    return x + w * 1.1f;
}
